/*
 * Builds a hidden overlay over the given window, holding a fixed-size counter label above a
 * read-only log, and implements the ProgressPanel calls on it. Each counter or log update pumps
 * pending non-input events, so the panel repaints while the caller's loop keeps running.
 */
#include "ui/panel_napretka.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora::ui {

namespace {

// The copy runs inside a key or menu handler; the panel is redrawn without taking input.
void osvjezi() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

PanelNapretka::PanelNapretka(QWidget& prozor) : overlay_(new QWidget(&prozor)) {
    overlay_->setObjectName("panelNapretka");
    overlay_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(overlay_);
    brojac_ = new QLabel(overlay_);
    brojac_->setObjectName("brojacBaza");
    brojac_->setFixedSize(300, 25);
    brojac_->setStyleSheet("background-color: navy; color: yellow;");
    log_ = new QPlainTextEdit(overlay_);
    log_->setReadOnly(true);
    layout->addWidget(brojac_);
    layout->addWidget(log_, 1);
    overlay_->hide();
}

void PanelNapretka::show() {
    log_->clear();
    // The geometry is taken on each show, so the panel covers the window at its current size
    // rather than its size at construction.
    overlay_->setGeometry(overlay_->parentWidget()->rect());
    overlay_->show();
    // Raising puts the overlay above the sibling widgets created after it.
    overlay_->raise();
    osvjezi();
}

void PanelNapretka::setCounter(const std::string& text) {
    brojac_->setText(QString::fromStdString(text));
    osvjezi();
}

void PanelNapretka::log(const std::string& line) {
    log_->appendPlainText(QString::fromStdString(line));
    osvjezi();
}

void PanelNapretka::hide() { overlay_->hide(); }

} // namespace velmora::ui
