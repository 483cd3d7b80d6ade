/*
 * Shows one running job at a time, driven wholly from outside: begin() resets every line for a new
 * job, then the setters update stage, edition and amount as the job reports them. The page keeps
 * no job state beyond what its widgets display, and the current stage is read back from its label.
 * Cancel only emits a signal, so stopping the job is up to the receiver.
 */
#include "pages/progress_page.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "pages/data_size_text.h"
#include "pages/page_builder.h"
#include "pages/wrapping_text.h"
#include "window/ui_text.h"

namespace sov::launcher {

namespace {

// Rounds down on the integer path: 5 of 8 gives 625, and 999999 of 1000000 gives 999, so the bar
// is full there only once done reaches total. A total of 0 gives 0 and avoids a division by zero.
int thousandths(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0;
    if (done >= total) return ProgressPage::bar_maximum;
    // done * 1000 fits unless done is beyond 18 PB; past that the ratio is taken in floating point.
    if (done <= std::numeric_limits<std::uint64_t>::max() / ProgressPage::bar_maximum) {
        // The multiplication comes first, since done / total in integers would be 0 for every
        // unfinished job.
        return static_cast<int>(done * ProgressPage::bar_maximum / total);
    }
    const long double ratio = static_cast<long double>(done) / static_cast<long double>(total);
    return std::clamp(static_cast<int>(ratio * ProgressPage::bar_maximum), 0, ProgressPage::bar_maximum);
}

}  // namespace

ProgressPage::ProgressPage(QWidget* parent) : QWidget(parent) {
    PageBuilder page(this);
    icon_ = page.icon(Theme::Icon::Disc);
    page.label(ui_text::window_title, Theme::title_label);
    // Stage, subject and edition carry file names and catalogue texts: shown as they are.
    stage_ = page.label(QString(), Theme::heading_label);
    stage_->setTextFormat(Qt::PlainText);
    subject_ = page.text(QString(), true);
    edition_ = page.label(QString());
    edition_->setTextFormat(Qt::PlainText);
    edition_->hide();
    page.space(8);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, bar_maximum);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    page.add(bar_);
    amount_ = page.label(QString(), Theme::muted_label);
    page.space(8);
    cancel_ = page.button(ui_text::cancel, Theme::secondary_button);
    cancel_->setObjectName(QLatin1String(cancel_name));
    page.finish();
    connect(cancel_, &QPushButton::clicked, this, &ProgressPage::cancel_requested);
}

// Sets the stage label directly and not through set_stage(), which would return early, with the
// old bar value kept, if the new job starts with the stage the last one ended on.
void ProgressPage::begin(const QString& stage, const QString& subject) {
    stage_->setText(stage);
    subject_->set_text(subject);
    edition_->clear();
    edition_->hide();
    bar_->setValue(0);
    bar_->setAccessibleName(stage);
    amount_->clear();
    cancel_->setEnabled(true);
    cancel_->setFocus(Qt::OtherFocusReason);
}

void ProgressPage::set_stage(const QString& stage) {
    // Lets a job report its stage with every update without the bar jumping back to empty each
    // time.
    if (stage == stage_->text()) return;
    stage_->setText(stage);
    bar_->setAccessibleName(stage);
    bar_->setValue(0);
}

void ProgressPage::set_edition(const QString& edition) {
    edition_->setText(edition);
    edition_->setVisible(!edition.isEmpty());
}

void ProgressPage::set_progress(std::uint64_t done, std::uint64_t total) {
    bar_->setValue(thousandths(done, total));
    // With an unknown total the bar was just set to 0, and an amount left from an earlier call
    // must go too.
    if (total == 0) {
        amount_->clear();
        return;
    }
    amount_->setText(QString(ui_text::progress_bytes).arg(data_size_text(done), data_size_text(total)));
}

QString ProgressPage::stage() const {
    return stage_->text();
}

void ProgressPage::refresh_icons() {
    icon_->setPixmap(Theme::pixmap(Theme::Icon::Disc, PageBuilder::icon_size));
}

}  // namespace sov::launcher
