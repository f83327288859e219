/*
 * Lists a drawing's links in a dock table and moves link targets from one prefix to another
 * through a modal dialog. In the panel, reading or checking replaces rows_, and Fill then derives
 * both the visible table and shown_, the map from table rows back to report rows, from it.
 * Choosing a table row goes through that map to the show hook. The dialog makes the same relink
 * call for its preview and for writing, building the rule from its fields both times. The drive
 * hook has to finish its action before it returns, because the results are used straight
 * afterwards.
 */
#include "ui/qt/links_panel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "report/link_check.h"

namespace desktop {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const QColor kBrokenColour(0xc0, 0x20, 0x20);

// An empty list gives an empty string, and "a" and "b" give "a; b".
QString Joined(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << Q(text);
  return list.join("; ");
}

// The table starts without rows, so callers set the row count before they fill it. It belongs to
// its Qt parent.
QTableWidget* MakeTable(const QStringList& headers, const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// The row must already exist, because setItem places cells only within the table's current size.
// The table owns the new items and deletes the ones they replace, so a refill needs no clearing
// first.
void SetRow(QTableWidget& table, int row, const QStringList& cells, bool broken) {
  for (int column = 0; column < cells.size(); ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    if (broken) item->setForeground(kBrokenColour);
    table.setItem(row, column, item);
  }
}

}  // namespace

// The document and show hooks may be left empty, as they are tested before use. The drive hook is
// called without a test and must be set.
LinksPanel::LinksPanel(host::Application& application, platform::FileProbe& files,
                       LinksPanelHooks hooks, QWidget* parent)
    : QDockWidget("Links", parent),
      application_(application),
      files_(files),
      hooks_(std::move(hooks)) {
  setObjectName("linksPanel");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* buttons = new QHBoxLayout;
  auto* check = new QPushButton("&Check", body);
  check->setObjectName("cmdCheck");
  auto* relink = new QPushButton("&Relink…", body);
  relink->setObjectName("cmdRelink");
  broken_only_ = new QCheckBox("&Broken only", body);
  broken_only_->setObjectName("chkBrokenOnly");
  buttons->addWidget(check);
  buttons->addWidget(relink);
  buttons->addWidget(broken_only_);
  buttons->addStretch();
  layout->addLayout(buttons);

  table_ = MakeTable({"Status", "Reasons", "Sheet", "Object", "Link", "Default", "Kind", "Target",
                      "Opens", "Sheet entry"},
                     "tblLinks", body);
  layout->addWidget(table_);
  summary_ = new QLabel(body);
  summary_->setObjectName("lblLinksSummary");
  layout->addWidget(summary_);
  setWidget(body);

  connect(check, &QPushButton::clicked, this, [this] { Check(); });
  connect(relink, &QPushButton::clicked, this, [this] { OpenRelink(); });
  connect(broken_only_, &QCheckBox::toggled, this, [this] { Fill(); });
  // This also fires when the current cell moves within one row, so the same link can be shown
  // again. With no current cell the row is -1, which RowAt turns into no row.
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) { Choose(row); });
}

// Dropping the check result with the rows keeps the status "ok" from outliving the check it came
// from. Without a document the rows stay empty and Fill clears the table.
void LinksPanel::Refresh() {
  checked_ = false;
  rows_.clear();
  // The local shared pointer keeps the document alive while the action works on it.
  if (auto document = hooks_.document ? hooks_.document() : nullptr) {
    hooks_.drive([&] { rows_ = report::ReadLinks(*document, hooks_.namer); });
  }
  Fill();
}

void LinksPanel::Check() {
  checked_ = false;
  rows_.clear();
  if (auto document = hooks_.document ? hooks_.document() : nullptr) {
    hooks_.drive([&] {
      rows_ = report::ReadLinks(*document, hooks_.namer);
      report::CheckLinks(application_, files_, rows_);
      // Set as the last step inside the action, so that a Fill after an unfinished check labels no
      // row "ok".
      checked_ = true;
    });
  }
  Fill();
}

void LinksPanel::OpenRelink() {
  auto document = hooks_.document ? hooks_.document() : nullptr;
  if (!document) return;
  RelinkDialog dialog(document, hooks_, this);
  dialog.exec();
  // A saved relink makes the rows read earlier stale, so they are read and checked again. A
  // cancelled or failed one leaves the panel as it was.
  if (dialog.Result().saved) Check();
}

// The pointer leads into rows_ and becomes invalid at the next Refresh or Check. Rows outside the
// table, -1 included, give null.
const report::LinkRow* LinksPanel::RowAt(int table_row) const {
  if (table_row < 0 || table_row >= static_cast<int>(shown_.size())) return nullptr;
  return &rows_[shown_[static_cast<std::size_t>(table_row)]];
}

// Must run after every change to rows_, because shown_ holds indexes into it. Toggling the filter
// needs only this step, not another read of the drawing.
void LinksPanel::Fill() {
  // Changing the row count can move the current cell, and without the blocker that would call
  // Choose in the middle of filling.
  const QSignalBlocker quiet(table_);
  shown_.clear();
  std::size_t broken = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Broken rows are counted before the filter applies. With five links of which the second and
    // fifth are broken, the filter gives shown_ = {1, 4}, table row 1 shows rows_[4], and a
    // checked summary reads "5 links, 2 broken".
    const bool is_broken = !rows_[i].problems.empty();
    if (is_broken) ++broken;
    if (!broken_only_->isChecked() || is_broken) shown_.push_back(i);
  }
  table_->setRowCount(static_cast<int>(shown_.size()));
  for (int row = 0; row < static_cast<int>(shown_.size()); ++row) {
    const report::LinkRow& link = rows_[shown_[static_cast<std::size_t>(row)]];
    const bool is_broken = !link.problems.empty();
    const QString kind = Q(std::string(report::KindNameOf(link)));
    // An empty status means the row has no recorded problem but no check has been completed
    // either.
    const QString status = is_broken ? "broken" : checked_ ? "ok" : "";
    SetRow(*table_, row,
           {status, Joined(link.problems), Q(link.sheet) + (link.background ? " (background)" : ""),
            Q(link.object), Q(link.name), link.is_default ? "yes" : "", kind,
            Q(link.target), Q(link.resolved), Q(link.entry_sheet)},
           is_broken);
  }
  table_->resizeColumnsToContents();
  QString summary = QString("%1 links").arg(rows_.size());
  if (checked_) summary += QString(", %1 broken").arg(broken);
  summary_->setText(summary);
}

void LinksPanel::Choose(int table_row) {
  const report::LinkRow* row = RowAt(table_row);
  if (row != nullptr && hooks_.show) hooks_.show(*row);
}

RelinkDialog::RelinkDialog(std::shared_ptr<host::Document> document, LinksPanelHooks hooks,
                           QWidget* parent)
    : QDialog(parent), document_(std::move(document)), hooks_(std::move(hooks)) {
  setObjectName("relinkDialog");
  setWindowTitle("Relink");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  from_ = new QLineEdit(this);
  from_->setObjectName("txtFrom");
  to_ = new QLineEdit(this);
  to_->setObjectName("txtTo");
  drive_case_ = new QCheckBox("A drive letter matches in either case", this);
  drive_case_->setObjectName("chkDriveCase");
  form->addRow("Replace the prefix:", from_);
  form->addRow("by:", to_);
  form->addRow("", drive_case_);
  layout->addLayout(form);

  changes_ = MakeTable({"Sheet", "Object", "Set", "Name before", "Name after", "Value before",
                        "Value after"},
                       "tblChanges", this);
  layout->addWidget(changes_);
  outcome_ = new QLabel("Preview lists what would change; nothing is written before Apply.",
                        this);
  outcome_->setObjectName("lblOutcome");
  layout->addWidget(outcome_);

  auto* buttons = new QDialogButtonBox(this);
  auto* preview = buttons->addButton("&Preview", QDialogButtonBox::ActionRole);
  preview->setObjectName("cmdPreview");
  // The accept role only places the button here: the box's accepted signal is not connected, so a
  // click does not close the dialog by itself. Apply closes it after a successful save.
  apply_ = buttons->addButton("&Apply", QDialogButtonBox::AcceptRole);
  apply_->setObjectName("cmdApply");
  apply_->setEnabled(false);
  auto* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName("cmdClose");
  layout->addWidget(buttons);
  resize(720, 360);

  connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // A changed rule needs a new preview before it may be applied.
  for (QLineEdit* field : {from_, to_}) {
    // textEdited reports the user's typing but not setText, so code that fills these fields itself
    // would have to disable Apply as well.
    connect(field, &QLineEdit::textEdited, this, [this] { apply_->setEnabled(false); });
  }
  connect(drive_case_, &QCheckBox::toggled, this, [this] { apply_->setEnabled(false); });
}

report::RelinkRule RelinkDialog::Rule() const {
  return {from_->text().toStdString(), to_->text().toStdString(), drive_case_->isChecked()};
}

void RelinkDialog::Preview() {
  // Clearing first means that an action which yields no result leaves no changes behind, and Apply
  // then stays disabled.
  result_ = {};
  if (from_->text().isEmpty()) {
    outcome_->setText("Give the prefix to replace.");
    apply_->setEnabled(false);
    return;
  }
  // The false argument makes this the dry run; Apply passes true with the same rule.
  hooks_.drive([&] { result_ = report::Relink(*document_, Rule(), false, hooks_.namer); });
  changes_->setRowCount(static_cast<int>(result_.changes.size()));
  for (int row = 0; row < static_cast<int>(result_.changes.size()); ++row) {
    const report::RelinkChange& change = result_.changes[static_cast<std::size_t>(row)];
    SetRow(*changes_, row,
           {Q(change.sheet), Q(change.object), Q(change.set), Q(change.name_before),
            Q(change.name_after), Q(change.value_before), Q(change.value_after)},
           false);
  }
  changes_->resizeColumnsToContents();
  outcome_->setText(result_.failures.empty()
                        ? QString("%1 changes would be made; Apply writes and saves the drawing.")
                              .arg(result_.changes.size())
                        : "Not every link could be read: " + Joined(result_.failures));
  // One unreadable link is enough to block Apply, even when other changes were found, and so is a
  // preview without changes.
  apply_->setEnabled(!result_.changes.empty() && result_.failures.empty());
}

// Computes the changes anew instead of replaying the previewed list. The fields still hold the
// previewed rule, since editing them disables the button that leads here.
void RelinkDialog::Apply() {
  hooks_.drive([&] { result_ = report::Relink(*document_, Rule(), true, hooks_.namer); });
  // Disabled whatever the outcome, so a failed attempt needs a fresh preview before the next one.
  apply_->setEnabled(false);
  if (result_.saved) {
    outcome_->setText(QString("%1 changes written; the drawing is saved.")
                          .arg(result_.changes.size()));
    accept();
  } else {
    // The dialog stays open here so that the reasons can be read, and Result().saved stays false,
    // which keeps the panel from checking again.
    outcome_->setText("The drawing was not saved: " + Joined(result_.failures));
  }
}

}  // namespace desktop
