// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/links_panel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "links/text.h"
#include "report/link_check.h"
#include "report/relink_words.h"
#include "ui/qt/dialog_parts.h"
#include "ui/qt/links_here_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/report_table.h"
#include "ui/qt/report_texts.h"

namespace desktop {

namespace {

// Lists the links of the active drawing, checks them on request and replaces a prefix in them.
// LinksPanel keeps the rows read in rows_ and the indexes of those on display in shown_; Refresh,
// Update and Check read rows_ anew through the drive hook and end in Fill, which rebuilds the
// table. Choosing a row remembers its target, from which OpenRelink proposes a prefix.
// RelinkDialog previews the changes and then applies them, and a saved result sends the panel back
// to Check.
QString Joined(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << FromUtf8(text);
  return list.join("; ");
}

QString Reasons(const std::vector<std::string>& reasons) {
  QStringList list;
  for (const std::string& reason : reasons) list << ReasonText(reason);
  return list.join("; ");
}

// "C:" and "c:\plans" pass and "C" is too short; the limit of 128 keeps out letters beyond ASCII,
// as in "É:".
bool StartsWithDriveLetter(const QString& text) {
  return text.size() >= 2 && text[1] == ':' && text[0].isLetter() && text[0].unicode() < 128;
}

}  // namespace

std::string FolderPrefixOf(const std::string& target) {
  std::string_view path = target;
  constexpr std::string_view kScheme = "file://";
  if (links::AsciiLower(path.substr(0, kScheme.size())) == kScheme) {
    path.remove_prefix(kScheme.size());
  }
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string_view::npos || last == 0) return {};
  return std::string(path.substr(0, last));
}

LinksPanel::LinksPanel(host::Application& application, platform::FileProbe& files,
                       LinksPanelHooks hooks, QWidget* parent)
    : QDockWidget(tr("Links"), parent),
      application_(application),
      files_(files),
      hooks_(std::move(hooks)) {
  setObjectName("linksPanel");
  views_ = new QTabWidget(this);
  views_->setObjectName("linksViews");
  views_->setDocumentMode(true);
  auto* body = new QWidget(views_);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 4, 0, 0);

  auto* buttons = new QHBoxLayout;
  auto* check = new QPushButton(tr("&Check"), body);
  check->setObjectName("cmdCheck");
  auto* relink = new QPushButton(tr("&Relink…"), body);
  relink->setObjectName("cmdRelink");
  broken_only_ = new QCheckBox(tr("&Broken only"), body);
  broken_only_->setObjectName("chkBrokenOnly");
  buttons->addWidget(check);
  buttons->addWidget(relink);
  buttons->addWidget(broken_only_);
  buttons->addStretch();
  layout->addLayout(buttons);

  table_ =
      MakeReportTable({tr("Status"), tr("Reasons"), tr("Sheet"), tr("Object"), tr("Link"),
                       tr("Default"), tr("Kind"), tr("Target"), tr("Opens"), tr("Sheet entry")},
                      "tblLinks", body);
  layout->addWidget(table_);
  summary_ = new QLabel(body);
  summary_->setObjectName("lblLinksSummary");
  layout->addWidget(summary_);
  views_->addTab(body, tr("&This Drawing"));
  // The hooks are copied, not moved, because the panel goes on using its own.
  LinksHereHooks here;
  here.document = hooks_.document;
  here.drive = hooks_.drive;
  here.open = hooks_.open;
  here.namer = hooks_.namer;
  links_here_ = new LinksHereView(application_, files_, std::move(here), views_);
  views_->addTab(links_here_, tr("Links &Here"));
  setWidget(views_);
  // The links into a sheet are looked for when the view is first shown;
  // after that on Find, so that its rows stay while they are followed.
  connect(views_, &QTabWidget::currentChanged, this, [this](int index) {
    // Found() is still false after a search without an open drawing, so the next visit to the tab
    // searches again.
    if (views_->widget(index) == links_here_ && !links_here_->Found()) links_here_->Find();
  });

  connect(check, &QPushButton::clicked, this, [this] { Check(); });
  connect(relink, &QPushButton::clicked, this, [this] { OpenRelink(); });
  connect(broken_only_, &QCheckBox::toggled, this, [this] { Fill(); });
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) { Choose(row); });
}

void LinksPanel::ShowLinksHere() {
  show();
  // Selecting the tab that is already current emits no currentChanged, so the search is started
  // here. Otherwise the handler connected in the constructor decides, and it searches only while
  // Found() is false.
  if (views_->currentWidget() == links_here_) {
    links_here_->Find();
  } else {
    views_->setCurrentWidget(links_here_);
  }
}

// Starts over: the check and the chosen target are forgotten, so Relink proposes nothing until a
// row is chosen again. Update also reads the rows anew but keeps both.
void LinksPanel::Refresh() {
  checked_ = false;
  chosen_target_.clear();
  rows_.clear();
  if (auto document = hooks_.document ? hooks_.document() : nullptr) {
    hooks_.drive([&] { rows_ = report::ReadLinks(*document, hooks_.namer); });
  }
  Fill();
}

void LinksPanel::Update() {
  // A checked list has to be checked again: with checked_ still set, rows that were merely read
  // would be shown as "ok".
  if (checked_) {
    Check();
    return;
  }
  rows_.clear();
  if (auto document = hooks_.document ? hooks_.document() : nullptr) {
    hooks_.drive([&] { rows_ = report::ReadLinks(*document, hooks_.namer); });
  }
  Fill();
}

void LinksPanel::Check() {
  // Reset here and set only as the last step of the action, so that without a document, or when
  // reading or checking throws, no row is called "ok".
  checked_ = false;
  rows_.clear();
  if (auto document = hooks_.document ? hooks_.document() : nullptr) {
    hooks_.drive([&] {
      rows_ = report::ReadLinks(*document, hooks_.namer);
      report::CheckLinks(application_, files_, rows_);
      checked_ = true;
    });
  }
  Fill();
}

void LinksPanel::OpenRelink() {
  auto document = hooks_.document ? hooks_.document() : nullptr;
  if (!document) return;
  // A broken link chosen proposes its folder as the prefix to replace and
  // the drawing's own folder as where it went.
  const QString from = FromUtf8(FolderPrefixOf(chosen_target_));
  QString to;
  // For the drawing "/plans/a/x.vsd" and the target "/plans/old/y.vsd" the dialog opens with
  // "/plans/old" and "/plans/a". Equal folders leave the second field empty, as replacing a prefix
  // by itself changes nothing.
  if (!from.isEmpty()) {
    std::string drawing;
    hooks_.drive([&] { drawing = document->FullName(); });
    to = QFileInfo(FromUtf8(drawing)).absolutePath();
    if (to == from) to.clear();
  }
  RelinkDialog dialog(document, hooks_, from, to, this);
  dialog.exec();
  // exec returns once the dialog is closed; after a save the rows here still hold the old targets,
  // so they are read and checked anew.
  if (dialog.Result().saved) Check();
}

// Table rows reach rows_ through shown_: if rows 1 and 4 of five are broken, "Broken only" makes
// shown_ {1, 4}, and table row 1 is rows_[4]. Null answers an index outside the table, such as the
// -1 Qt reports when no cell is current. The pointer holds only until rows_ is next changed.
const report::LinkRow* LinksPanel::RowAt(int table_row) const {
  if (table_row < 0 || table_row >= static_cast<int>(shown_.size())) return nullptr;
  return &rows_[shown_[static_cast<std::size_t>(table_row)]];
}

void LinksPanel::Fill() {
  // Blocked until the function ends, since setRowCount and setCurrentCell can emit
  // currentCellChanged, and a mere refill would then run Choose and its show hook.
  const QSignalBlocker quiet(table_);
  shown_.clear();
  std::size_t broken = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool is_broken = !rows_[i].problems.empty();
    // Counted before the filter, so the summary stays the same whether or not "Broken only" is
    // ticked.
    if (is_broken) ++broken;
    if (!broken_only_->isChecked() || is_broken) shown_.push_back(i);
  }
  table_->setRowCount(static_cast<int>(shown_.size()));
  int current = -1;
  for (int row = 0; row < static_cast<int>(shown_.size()); ++row) {
    const report::LinkRow& link = rows_[shown_[static_cast<std::size_t>(row)]];
    const bool is_broken = !link.problems.empty();
    // A row without problems is "ok" only after a check; before that its status stays blank.
    const QString status = is_broken ? tr("broken") : checked_ ? tr("ok") : QString();
    const QString sheet =
        link.background ? tr("%1 (background)").arg(FromUtf8(link.sheet)) : FromUtf8(link.sheet);
    SetReportRow(*table_, row,
                 {status, Reasons(link.problems), sheet, FromUtf8(link.object), FromUtf8(link.name),
                  link.is_default ? tr("yes") : QString(), KindText(report::KindNameOf(link)),
                  FromUtf8(link.target), FromUtf8(link.resolved), FromUtf8(link.entry_sheet)},
                 is_broken);
    // The target identifies the row, as indexes may shift between two readings or with the filter;
    // of several rows with the same target the first one shown is taken.
    if (current < 0 && !chosen_target_.empty() && link.target == chosen_target_) current = row;
  }
  table_->resizeColumnsToContents();
  // The row chosen before stays chosen when the table is read anew.
  if (current >= 0) table_->setCurrentCell(current, 0);
  QString summary = tr("%n link(s)", "", static_cast<int>(rows_.size()));
  if (checked_) summary = tr("%1, %2 broken").arg(summary).arg(broken);
  summary_->setText(summary);
}

void LinksPanel::Choose(int table_row) {
  const report::LinkRow* row = RowAt(table_row);
  if (row == nullptr) return;
  // Stored before the hook runs: row points into rows_ and would dangle if showing the link led to
  // a Refresh or an Update.
  chosen_target_ = row->target;
  if (hooks_.show) hooks_.show(*row);
}

RelinkDialog::RelinkDialog(std::shared_ptr<host::Document> document, LinksPanelHooks hooks,
                           const QString& from, const QString& to, QWidget* parent)
    : QDialog(parent), document_(std::move(document)), hooks_(std::move(hooks)) {
  setObjectName("relinkDialog");
  setWindowTitle(tr("Relink"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  from_ = new QLineEdit(from, this);
  from_->setObjectName("txtFrom");
  to_ = new QLineEdit(to, this);
  to_->setObjectName("txtTo");
  drive_case_ = new QCheckBox(tr("A drive letter matches in either case"), this);
  drive_case_->setObjectName("chkDriveCase");
  form->addRow(tr("Replace the prefix:"), from_);
  form->addRow(tr("by:"), to_);
  form->addRow(QString(), drive_case_);
  layout->addLayout(form);

  changes_ = MakeReportTable(
      {tr("Object"), tr("Link"), tr("Changes"), tr("Before"), tr("After"), tr("Sheet")},
      "tblChanges", this);
  layout->addWidget(changes_);
  outcome_ =
      new QLabel(tr("Preview lists what would change; nothing is written before Apply."), this);
  outcome_->setObjectName("lblOutcome");
  outcome_->setWordWrap(true);
  layout->addWidget(outcome_);

  const PreviewButtons buttons = AddPreviewButtons(*this, *layout, tr("&Preview"), tr("&Apply"));
  apply_ = buttons.apply;
  // Wide enough for the texts before and after, within the screen.
  resize(WithinScreen(QSize(860, 380)));

  connect(buttons.preview, &QPushButton::clicked, this, [this] { Preview(); });
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  // A changed rule needs a new preview before it may be applied.
  for (QLineEdit* field : {from_, to_}) {
    connect(field, &QLineEdit::textEdited, this, [this] { apply_->setEnabled(false); });
  }
  connect(drive_case_, &QCheckBox::toggled, this, [this] { apply_->setEnabled(false); });
  // Drive letters are a matter only for prefixes that start with one.
  auto show_drive_case = [this] {
    const bool drive = StartsWithDriveLetter(from_->text());
    drive_case_->setVisible(drive);
    // Unticked as well as hidden, so that Rule() cannot carry a choice the user no longer sees.
    if (!drive) drive_case_->setChecked(false);
  };
  connect(from_, &QLineEdit::textChanged, this, show_drive_case);
  // The field got its first text before the signal was connected, so the box is set up once by a
  // direct call.
  show_drive_case();
}

report::RelinkRule RelinkDialog::Rule() const {
  return {from_->text().toStdString(), to_->text().toStdString(), drive_case_->isChecked()};
}

void RelinkDialog::Preview() {
  // Dropped first, so that leaving early for an empty prefix keeps no changes or saved flag of an
  // earlier run.
  result_ = {};
  if (from_->text().isEmpty()) {
    outcome_->setText(tr("Give the prefix to replace."));
    apply_->setEnabled(false);
    return;
  }
  std::vector<report::LinkRow> links;
  hooks_.drive([&] {
    // Read along with the changes because WordsOf needs both a change and the link rows to word
    // it.
    links = report::ReadLinks(*document_, hooks_.namer);
    // False asks for the changes without writing them; Apply makes the same call with true.
    result_ = report::Relink(*document_, Rule(), false, hooks_.namer);
  });
  changes_->setRowCount(static_cast<int>(result_.changes.size()));
  for (int row = 0; row < static_cast<int>(result_.changes.size()); ++row) {
    const report::RelinkChange& change = result_.changes[static_cast<std::size_t>(row)];
    const report::ChangeWords words = report::WordsOf(change, links);
    SetReportRow(
        *changes_, row,
        {FromUtf8(change.object), FromUtf8(words.link), PartText(words.part),
         FromUtf8(change.value_before), FromUtf8(change.value_after), FromUtf8(change.sheet)},
        false);
  }
  changes_->resizeColumnsToContents();
  outcome_->setText(result_.failures.empty()
                        ? tr("%n change(s) would be made; Apply writes and saves the drawing.", "",
                             static_cast<int>(result_.changes.size()))
                        : tr("Not every link could be read: %1").arg(Joined(result_.failures)));
  // One failure is enough to keep Apply off: five changes beside one unreadable link can be looked
  // at but not written.
  apply_->setEnabled(!result_.changes.empty() && result_.failures.empty());
}

void RelinkDialog::Apply() {
  // Rule() reads the fields again, yet it is the rule previewed, because typing in either field or
  // toggling the box disables Apply.
  hooks_.drive([&] { result_ = report::Relink(*document_, Rule(), true, hooks_.namer); });
  // Switched off whatever the outcome, so another attempt has to go through Preview first.
  apply_->setEnabled(false);
  if (result_.saved) {
    outcome_->setText(tr("%n change(s) written; the drawing is saved.", "",
                         static_cast<int>(result_.changes.size())));
    // Ends the exec call in OpenRelink. After a failure the dialog stays open instead, with the
    // reasons on display.
    accept();
  } else {
    outcome_->setText(tr("The drawing was not saved: %1").arg(Joined(result_.failures)));
  }
}

}  // namespace desktop
