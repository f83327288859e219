// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/rename_sheet_dialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "services/display_path.h"
#include "ui/qt/dialog_parts.h"
#include "ui/qt/folder_links.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/report_table.h"
#include "ui/qt/report_texts.h"

namespace desktop {

namespace {

QString Joined(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << FromUtf8(text);
  return list.join("; ");
}

}  // namespace

// The parameters are moved into the job first, so everything after that reads job_ and folder_
// instead of them. The hooks, the job and the folder stay for the dialog's life: Preview fills the
// rest of the job, and Apply writes from that same job and plan.
RenameSheetDialog::RenameSheetDialog(host::Application& application, platform::FileProbe& files,
                                     std::string drawing, std::string sheet, RenameSheetHooks hooks,
                                     QWidget* parent)
    : QDialog(parent), application_(application), files_(files), hooks_(std::move(hooks)) {
  job_.drawing = std::move(drawing);
  job_.from = std::move(sheet);
  folder_ = FolderOf(job_.drawing);
  setObjectName("renameSheetDialog");
  setWindowTitle(tr("Rename Sheet"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* old_name = new QLabel(FromUtf8(job_.from), this);
  old_name->setObjectName("lblOldName");
  name_ = new QLineEdit(FromUtf8(job_.from), this);
  name_->setObjectName("txtNewName");
  // With the old name selected, typing replaces it, while a click or an arrow key keeps it for a
  // small edit.
  name_->selectAll();
  form->addRow(tr("Sheet:"), old_name);
  form->addRow(tr("New name:"), name_);
  layout->addLayout(form);
  auto* explained = new QLabel(
      tr("The links of the drawings in %1 and its sub-folders that open this sheet are changed "
         "with it.")
          .arg(FromUtf8(folder_)),
      this);
  explained->setWordWrap(true);
  layout->addWidget(explained);

  changes_ = MakeReportTable({tr("Drawing"), tr("Sheet"), tr("Object"), tr("Link"), tr("Changes"),
                              tr("Before"), tr("After")},
                             "tblChanges", this);
  layout->addWidget(changes_);
  outcome_ =
      new QLabel(tr("Preview lists what would change; nothing is written before Apply."), this);
  outcome_->setObjectName("lblOutcome");
  outcome_->setWordWrap(true);
  layout->addWidget(outcome_);

  const PreviewButtons buttons = AddPreviewButtons(*this, *layout, tr("&Preview"), tr("&Apply"));
  // Enter in the name field presses Preview, so confirming a name does not write anything by
  // itself.
  buttons.preview->setDefault(true);
  apply_ = buttons.apply;
  // Wide enough for the texts before and after, within the screen.
  resize(WithinScreen(QSize(900, 400)));

  connect(buttons.preview, &QPushButton::clicked, this, [this] { Preview(); });
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  // Another name needs a new preview before it may be applied.
  connect(name_, &QLineEdit::textEdited, this, [this] { apply_->setEnabled(false); });
}

// Says why the last plan cannot start. The names come from job_, so the text speaks of the name
// that was previewed, even if the field has been edited since.
QString RenameSheetDialog::StartText() const {
  const QString from = FromUtf8(job_.from);
  const QString to = FromUtf8(job_.to);
  switch (plan_.start) {
    case report::SheetRenameStart::kBadName:
      return tr(
          "A sheet's name must not be empty or hold \"!\": following a link cuts the "
          "drawing's name from the sheet's at the first \"!\".");
    case report::SheetRenameStart::kNoSheet:
      return tr("The drawing has no sheet \"%1\".").arg(from);
    // Each arg() fills the lowest marker left: with 2 sheets named Plan, %1 becomes 2 and then %2
    // becomes Plan. Swapping the calls would swap the two.
    case report::SheetRenameStart::kTwoSheets:
      return tr("The drawing has %1 sheets \"%2\", so a link cannot say which it opens.")
          .arg(plan_.sheets_named_from)
          .arg(from);
    case report::SheetRenameStart::kNameTaken:
      return tr("The drawing has a sheet \"%1\" already.").arg(to);
    case report::SheetRenameStart::kUnreadable:
      return tr("The drawing could not be read: %1").arg(FromUtf8(plan_.unreadable));
    // These two have no text of their own and end in the empty string below.
    case report::SheetRenameStart::kRenames:
    case report::SheetRenameStart::kRenamedAlready:
      break;
  }
  return {};
}

// Plans the rename for the name now in the field, shows the plan in the table and the label, and
// leaves it in job_ and plan_ for Apply.
void RenameSheetDialog::Preview() {
  job_.to = name_->text().toStdString();
  // Cleared before the action runs: if it ends early, the plan of an earlier name must not be
  // shown or applied.
  plan_ = {};
  std::vector<std::string> errors;
  // The action holds references to locals and its results are read right below, so drive has to
  // finish it before returning.
  hooks_.drive([&] {
    // The folder is listed anew at each preview, so drawings added or removed since the last one
    // are taken into account.
    job_.set = DrawingsOfFolder(folder_, errors);
    plan_ = report::PlanSheetRename(
        application_, files_, job_, hooks_.namer,
        [this](const std::string& path) { return platform::services::DisplayPath(path, folder_); });
  });
  // The rows must exist before they are filled, as QTableWidget takes no item for a row outside
  // its range. A smaller count also drops the rows of an earlier preview.
  changes_->setRowCount(static_cast<int>(plan_.changes.size()));
  for (int row = 0; row < static_cast<int>(plan_.changes.size()); ++row) {
    const std::size_t i = static_cast<std::size_t>(row);
    const report::RelinkChange& change = plan_.changes[i];
    // The words are matched to the changes by index; a change without words gets empty ones
    // instead of a read past the end.
    const report::ChangeWords words =
        i < plan_.words.size() ? plan_.words[i] : report::ChangeWords{};
    // The cells follow the order of the seven headings set in the constructor.
    SetReportRow(
        *changes_, row,
        {FromUtf8(platform::services::DisplayPath(change.drawing, folder_)), FromUtf8(change.sheet),
         FromUtf8(change.object), FromUtf8(words.link), PartText(words.part),
         FromUtf8(change.value_before), FromUtf8(change.value_after)},
        false);
  }
  changes_->resizeColumnsToContents();

  // The first line is one of three: why the plan cannot start, what refuses to change, or what
  // Apply would do. Notes on unsaved and unread drawings follow it.
  QStringList lines;
  if (!plan_.Starts()) {
    lines << StartText();
  } else if (!plan_.refusals.empty()) {
    // One refused link is enough to replace the summary of changes with the list of refusals.
    lines << tr("Nothing can be written, as these links cannot be changed: %1")
                 .arg(Joined(plan_.refusals));
  } else {
    // One tr() call can inflect for one number only, so links and drawings are counted in two.
    // Untranslated, 3 links in 2 drawings give "3 link(s) would change in 2 drawing(s)".
    const QString links = tr("%n link(s)", "", static_cast<int>(plan_.changes.size()));
    lines << tr("%1 would change in %n drawing(s); Apply renames the sheet and saves every "
                "changed drawing.",
                "", static_cast<int>(plan_.drawings.size()))
                 .arg(links);
    // The renamed drawing is saved even when none of its own links change.
    std::vector<std::string> saved = plan_.drawings;
    // Added only when the plan does not count the drawing as changed already, so that it is not
    // named twice.
    if (plan_.start == report::SheetRenameStart::kRenames && !plan_.drawing_changes) {
      saved.insert(saved.begin(), job_.drawing);
    }
    QStringList unsaved;
    for (const std::string& drawing : saved) {
      // The hook may be left unset; calling an empty std::function would throw.
      if (hooks_.unsaved && hooks_.unsaved(drawing))
        unsaved << QFileInfo(FromUtf8(drawing)).fileName();
    }
    if (!unsaved.isEmpty()) {
      lines << tr("Apply saves the open drawings %1 with their other unsaved changes.")
                   .arg(unsaved.join(", "));
    }
  }
  // Joins the failures of listing the folder with those of the planning. They add a line here but
  // do not themselves decide whether Apply is enabled.
  errors.insert(errors.end(), plan_.unread.begin(), plan_.unread.end());
  if (!errors.empty()) {
    lines << tr("Not every drawing of the folder could be read; their links stay as they are: %1")
                 .arg(Joined(errors));
  }
  outcome_->setText(lines.join('\n'));
  apply_->setEnabled(plan_.Writable());
}

// Writes the plan of the last preview, with the job it was made from; the name field is not read
// again.
void RenameSheetDialog::Apply() {
  if (!plan_.Writable()) return;
  report::SheetRenameWritten written;
  // Stays false when drive does not run the action to its end, which keeps an empty result from
  // passing for a success.
  bool ran = false;
  hooks_.drive([&] {
    written =
        report::WriteSheetRename(application_, files_, job_, plan_, hooks_.rename, hooks_.namer);
    ran = true;
  });
  // Every attempt uses up the preview, whether it failed or not: the files may have changed, so a
  // retry has to plan again.
  apply_->setEnabled(false);
  if (!ran) return;  // the viewer showed why
  // Set before the failures are looked at, so Saved() also counts the drawings of a partly failed
  // run.
  saved_ = written.saved;
  if (written.failures.empty()) {
    applied_ = true;
    accept();
    return;
  }
  QStringList failures;
  for (const auto& [drawing, why] : written.failures) {
    failures << FromUtf8(platform::services::DisplayPath(drawing, folder_)) + ": " + FromUtf8(why);
  }
  // Whether the renamed drawing itself was saved picks the text. With 5 planned and 3 saved, tr()
  // puts 5 for %n and the first arg() puts 2 for %1.
  outcome_->setText(
      written.drawing_saved
          ? tr("%1 of %n drawing(s) could not be saved; each file is whole, old or new, and "
               "Preview then Apply again finishes the rest: %2",
               "", static_cast<int>(written.planned))
                .arg(written.planned - written.saved)
                .arg(failures.join("; "))
          : tr("The sheet was not renamed and nothing was written: %1").arg(failures.join("; ")));
}

}  // namespace desktop
