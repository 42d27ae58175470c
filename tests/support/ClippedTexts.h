#pragma once

// Texts that a window shows cut off: a label, button, line edit, spin box, combo box or table
// heading whose text needs more room than it gets, from its own size or from a parent that cuts it
// (in a scroll area: more than the viewport, which the user cannot scroll to see whole), and two
// neighbouring labels that overlap.
// The room a text needs is what the widget's style makes of the text's size: the same sum as the
// widget's size hint, without the minimum sizes some styles add for looks.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

namespace ClippedTexts {

// A pixel of rounding between a style's sums and its drawing is no cut.
constexpr int Slack = 1;

// What the style adds around contents of any size: the widget's borders, padding and sub-controls
// (a combo box's arrow, a check box's indicator).
inline QSize styleFrame(const QWidget* widget, QStyle::ContentsType type, const QStyleOption& option)
{
    // Contents this large get none of the minimum sizes that styles add.
    const QSize large(10000, 10000);
    return widget->style()->sizeFromContents(type, &option, large, widget) - large;
}

inline QSize textSize(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The size the widget needs to show its text whole; invalid for a widget without text.
inline QSize neededSize(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return {};
        // The label's own text layout: its widest word when it wraps, the height it needs at its
        // width.
        const int height = label->heightForWidth(label->width());
        return {label->minimumSizeHint().width(), height >= 0 ? height : label->sizeHint().height()};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return {};
        QSize contents = textSize(button, button->text());
        const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        if (auto* tool = qobject_cast<const QToolButton*>(button)) {
            const Qt::ToolButtonStyle looks = tool->toolButtonStyle();
            // An icon alone shows no text.
            if (looks == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                return {};
            QStyleOptionToolButton option;
            option.initFrom(tool);
            option.text = tool->text();
            option.toolButtonStyle = looks;
            if (looks == Qt::ToolButtonTextUnderIcon && !tool->icon().isNull())
                contents.rheight() += tool->iconSize().height();
            else if (looks != Qt::ToolButtonTextOnly && looks != Qt::ToolButtonIconOnly)
                contents.rwidth() += iconWidth;
            return contents + styleFrame(tool, QStyle::CT_ToolButton, option);
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        contents.rwidth() += iconWidth;
        if (qobject_cast<const QCheckBox*>(button))
            return contents + styleFrame(button, QStyle::CT_CheckBox, option);
        if (qobject_cast<const QRadioButton*>(button))
            return contents + styleFrame(button, QStyle::CT_RadioButton, option);
        if (auto* push = qobject_cast<const QPushButton*>(button))
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
        return contents + styleFrame(button, QStyle::CT_PushButton, option);
    }
    // A spin box sizes its own line edit without the frame a line edit of its own has: the spin
    // box as a whole is what must fit, with the text it shows.
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        if (spin->text().isEmpty())
            return {};
        // The line edit's two pixels beside the text and one above and below.
        const QSize contents(spin->fontMetrics().horizontalAdvance(spin->text()) + 2 * 2,
                             spin->fontMetrics().height() + 2 * 1);
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
        if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
            option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        return contents + styleFrame(spin, QStyle::CT_SpinBox, option);
    }
    // The line edit of an editable combo box is looked at with its box, a spin box's with the
    // spin box.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget); edit && !qobject_cast<QComboBox*>(edit->parentWidget())
        && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) {
        const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
        if (shown.isEmpty())
            return {};
        // The line edit's own margins: two pixels beside the text, one above and below.
        const QMargins margins = edit->textMargins() + edit->contentsMargins();
        const QSize contents(edit->fontMetrics().horizontalAdvance(shown) + 2 * 2 + margins.left() + margins.right(),
                             edit->fontMetrics().height() + 2 * 1 + margins.top() + margins.bottom());
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        return contents + styleFrame(edit, QStyle::CT_LineEdit, option);
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        if (combo->currentText().isEmpty())
            return {};
        QSize contents(combo->fontMetrics().horizontalAdvance(combo->currentText()), combo->fontMetrics().height());
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            contents.rwidth() += combo->iconSize().width() + 4;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        return contents + styleFrame(combo, QStyle::CT_ComboBox, option);
    }
    return {};
}

// The part of the widget that its parents leave to be seen, in its own coordinates. Within a scroll
// area the user scrolls to what lies outside the viewport: there a widget is seen whole when it is
// no larger than the viewport.
inline QRect seenPart(const QWidget* widget)
{
    QRect seen = widget->rect();
    QPoint offset;
    for (const QWidget* inner = widget; inner->parentWidget() && !inner->isWindow(); inner = inner->parentWidget()) {
        const QWidget* parent = inner->parentWidget();
        auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent) {
            seen.setWidth(qMin(seen.width(), parent->width()));
            seen.setHeight(qMin(seen.height(), parent->height()));
            break;
        }
        offset += inner->pos();
        seen &= parent->rect().translated(-offset);
    }
    return seen;
}

// The headings of a table's columns (or rows) that are narrower than their texts.
inline QStringList cutSections(const QHeaderView* header)
{
    QStringList cut;
    if (!header->model() || header->orientation() != Qt::Horizontal)
        return cut;
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (header->isSectionHidden(section) || text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = text;
        option.section = section;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            option.sortIndicator = QStyleOptionHeader::SortDown;
        const int needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
        if (header->sectionSize(section) + Slack < needed)
            cut << QStringLiteral("heading \"%1\" of %2 gets %3 px of the %4 px it needs")
                       .arg(text, header->parentWidget()->objectName())
                       .arg(header->sectionSize(section))
                       .arg(needed);
    }
    return cut;
}

inline QString describe(const QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
    else if (auto* combo = qobject_cast<const QComboBox*>(widget))
        text = combo->currentText();
    else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        text = spin->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), text.simplified().left(60));
}

// A shown window's new size comes back from the X server some time after it was asked for: until
// then the window may still have its size from before, smaller than its own layout allows (seen
// for about 10 ms on a busy machine, with every text laid out at the old size). Waits for the
// window to have a size its layout allows; one that never gets it is looked at as it is. Called
// before a window's picture is taken and its texts are measured.
inline void waitForAllowedSize(QWidget* widget)
{
    const QWidget* window = widget->window();
    QTest::qWaitFor(
        [window] {
            const QSize size = window->size();
            return size.expandedTo(window->minimumSize()) == size && size.boundedTo(window->maximumSize()) == size;
        },
        10000);
}

// Every text of the shown widgets in `window` that is cut off or overlaps a neighbouring label,
// one line each; empty when all are whole.
inline QStringList find(QWidget* window)
{
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : qAsConst(widgets)) {
        // A widget laid out with no room at all is one the form hides on purpose.
        if (!widget->isVisible() || widget->maximumWidth() == 0 || widget->maximumHeight() == 0)
            continue;
        if (auto* header = qobject_cast<QHeaderView*>(widget))
            found << cutSections(header);
        const QSize needed = neededSize(widget);
        if (!needed.isValid())
            continue;
        const QRect seen = seenPart(widget);
        if (seen.width() + Slack < needed.width() || seen.height() + Slack < needed.height())
            found << QStringLiteral("%1 gets %2 x %3 px of the %4 x %5 px it needs")
                         .arg(describe(widget))
                         .arg(seen.width())
                         .arg(seen.height())
                         .arg(needed.width())
                         .arg(needed.height());
    }
    // Labels side by side in one parent must not cover each other's text.
    for (QWidget* widget : qAsConst(widgets)) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || !label->isVisible() || label->text().isEmpty())
            continue;
        for (QObject* sibling : label->parentWidget()->children()) {
            auto* other = qobject_cast<QLabel*>(sibling);
            if (!other || other <= label || !other->isVisible() || other->text().isEmpty())
                continue;
            const QRect common = label->geometry() & other->geometry();
            if (common.width() > Slack && common.height() > Slack)
                found << QStringLiteral("%1 overlaps %2").arg(describe(label), describe(other));
        }
    }
    return found;
}

} // namespace ClippedTexts
