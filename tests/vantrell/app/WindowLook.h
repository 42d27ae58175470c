#pragma once

// How the every-page and every-dialog window tests look at what Vantrell's windows show.
#include "tests/support/ClippedTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <functional>

namespace WindowLook {

// The visible top-level widget of the class, or with `hidden` one that does not show; null when
// there is none.
template<typename T>
T* shownWindow(bool hidden = false)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(top))
            if (found->isVisible() != hidden)
                return found;
    return nullptr;
}

// Looks at what the windows show: saves a picture and notes every text that is cut off.
class Looker
{
public:
    explicit Looker(const QString& language) : language(language) {}

    void look(QWidget* shown, const QString& name)
    {
        settle();
        ClippedTexts::waitForAllowedSize(shown);
        shown->grab().save(
            QDir::temp().filePath(QStringLiteral("vantrell-whole-%1-%2.png").arg(name, language)));
        for (const QString& text : ClippedTexts::find(shown))
            cut << name + QStringLiteral(": ") + text;
    }

    // The main window's page at both sizes, the one it has first: a resize lays out every page
    // anew. `check` lists what else is wrong at each size.
    void lookInBothSizes(QWidget* window, const QString& name, const std::function<QStringList()>& check = {})
    {
        const QSize own(900, 650); // the window's own size
        const QSize laptop(1280, 800);
        for (const QSize size : {window->size() == laptop ? laptop : own, window->size() == laptop ? own : laptop}) {
            window->resize(size);
            const QString shown = QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height());
            look(window, shown);
            if (check)
                for (const QString& fault : check())
                    cut << shown + QStringLiteral(": ") + fault;
        }
    }

    // Every step of the dialog, or of the part of it that shows: each page of its stacked widgets
    // and each tab of its tab widgets, one at a time; each is left as it was.
    void lookAtSteps(QWidget* dialog, const QString& name, QWidget* part = nullptr)
    {
        look(dialog, name);
        if (!part)
            part = dialog;
        for (QStackedWidget* steps : part->findChildren<QStackedWidget*>()) {
            const int shown = steps->currentIndex();
            for (int step = 0; step < steps->count(); ++step)
                if (step != shown && steps->isVisible()) {
                    steps->setCurrentIndex(step);
                    look(dialog, QStringLiteral("%1-%2-%3").arg(name, steps->objectName()).arg(step));
                }
            steps->setCurrentIndex(shown);
        }
        for (QTabWidget* tabs : part->findChildren<QTabWidget*>()) {
            const int shown = tabs->currentIndex();
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tab != shown && tabs->isVisible() && tabs->isTabVisible(tab) && tabs->isTabEnabled(tab)) {
                    tabs->setCurrentIndex(tab);
                    look(dialog, QStringLiteral("%1-%2-%3").arg(name, tabs->objectName()).arg(tab));
                }
            tabs->setCurrentIndex(shown);
        }
    }

    // Each shown combo box of the window draws an arrow, not a dark square, and opens its list at
    // its box: below it, or above it where the screen has no room below, and starting at its left
    // edge.
    void openCombos(QWidget* window, const QString& name)
    {
        // Where the layouts still have to place the boxes, a user could not click them yet.
        settle();
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible() || combo->count() == 0)
                continue;
            if (darkArrow(combo))
                cut << QStringLiteral("%1: the arrow of %2 is a dark square").arg(name, combo->objectName());
            combo->showPopup();
            QWidget* list = combo->view()->window();
            QCoreApplication::processEvents();
            const QRect box(combo->mapToGlobal(QPoint()), combo->size());
            const QRect opened = list->geometry();
            const bool below = qAbs(opened.top() - box.bottom() - 1) <= 2;
            const bool above = qAbs(opened.bottom() - box.top() + 1) <= 2;
            if (!list->isVisible() || !(below || above) || qAbs(opened.left() - box.left()) > 2)
                cut << QStringLiteral("%1: list of %2 opens at %3,%4 %5x%6, its box is at %7,%8 %9x%10")
                           .arg(name, combo->objectName())
                           .arg(opened.x())
                           .arg(opened.y())
                           .arg(opened.width())
                           .arg(opened.height())
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height());
            combo->hidePopup();
        }
    }

    // How many texts were found cut off, and each of them: all in the one line of the failure, which
    // the test command repeats after its summary.
    QString report() const
    {
        return QStringLiteral("%1 faults: %2").arg(cut.size()).arg(cut.join(QStringLiteral(" | ")));
    }

    QString language;
    QStringList cut;

private:
    // The place of the combo box's arrow is dark for the most part.
    static bool darkArrow(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        // From the window, with what lies behind a box without a background of its own.
        QWidget* window = combo->window();
        const QImage picture = window->grab(QRect(combo->mapTo(window, arrow.topLeft()), arrow.size())).toImage();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 64;
        return 2 * dark > picture.width() * picture.height();
    }

    // The layouts that showing, resizing or switching asked for are done: a layout may ask for
    // another in its parent.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace WindowLook
