#include "vantrell/app/InfoDialog.h"

#include "ui_InfoDialog.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/AppResources.h"

#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>

namespace {

QPointer<QMainWindow>& storedMainWindow()
{
    static QPointer<QMainWindow> window;
    return window;
}

// A text as one line of the alert: callers used to end their texts with line breaks.
QString alertLine(const QString& text)
{
    int end = text.size();
    while (end > 0 && (text.at(end - 1) == QLatin1Char('\n') || text.at(end - 1) == QLatin1Char('\r')))
        --end;
    return text.left(end);
}

// The texts' font size, and the smallest one they get where many or long texts need more room
// than the dialog's fixed size leaves them; beyond that the user scrolls.
constexpr int TextPixels = 30;
constexpr int SmallestTextPixels = 16;

// The text with a break opportunity (a zero-width space) after every character of its words:
// the label wraps only between words, and a word wider than the dialog (a line of G-code, which
// has no blanks once sent) would be cut off at its edge.
QString breakableAnywhere(const QString& text)
{
    QString breakable;
    breakable.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        breakable += text.at(i);
        const bool inWord = !text.at(i).isSpace() && i + 1 < text.size() && !text.at(i + 1).isSpace();
        if (inWord && !text.at(i).isHighSurrogate())
            breakable += QChar(0x200B);
    }
    return breakable;
}

} // namespace

InfoDialog* InfoDialog::instance()
{
    static InfoDialog* const dialog = new InfoDialog;
    return dialog;
}

void InfoDialog::setMainWindow(QMainWindow* window)
{
    qCDebug(lcApp) << "Set Dialog main\n";
    storedMainWindow() = window;
}

QMainWindow* InfoDialog::mainWindow()
{
    return storedMainWindow();
}

InfoDialog::InfoDialog()
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint)
    , ui(new Ui::InfoDialog)
{
    // The form's alert picture is one of the library's resources.
    AppResources::init();
    ui->setupUi(this);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    translateTexts();
}

InfoDialog::~InfoDialog()
{
    delete ui;
}

void InfoDialog::setInfoText(const QString& text)
{
    texts.clear();
    pages.clear();
    if (!text.isEmpty()) {
        texts.append(alertLine(text));
        pages.append(Page::Program);
    }
    updateText();
}

void InfoDialog::removeInfo(const QString& text)
{
    qCDebug(lcApp) << "InfoDialog::removeInfo" << text;
    const int index = texts.indexOf(alertLine(text));
    if (index >= 0) {
        texts.removeAt(index);
        pages.removeAt(index);
    }
    updateText();
    if (texts.isEmpty())
        close();
}

QSize InfoDialog::sizeHint() const
{
    return QSize(1100, 650);
}

void InfoDialog::showInfo(const QString& text)
{
    showPageInfo(Page::Program, text);
}

void InfoDialog::showPageInfo(Page page, const QString& text)
{
    qCDebug(lcApp) << "InfoDialog::showInfo" << text;
    texts.append(alertLine(text));
    pages.append(page);
    updateText();
    show();
}

void InfoDialog::updateText()
{
    // A blank line between two texts: a long one wraps, and must not run into the next.
    ui->infotext->setText(texts.join(QStringLiteral("\n\n")));
    const bool alarm = std::any_of(texts.cbegin(), texts.cend(), [](const QString& text) {
        return text.startsWith(QLatin1String("ALARM:"));
    });
    ui->label->setText(alarm ? tr("ALARM") : tr("ERROR"));
    switch (pages.isEmpty() ? Page::Program : pages.constLast()) {
    case Page::Program:
        setWindowTitle(tr("Vantrell"));
        break;
    case Page::Gcode:
        setWindowTitle(tr("%1 – Vantrell").arg(tr("G-code")));
        break;
    case Page::Pcb:
        setWindowTitle(tr("%1 – Vantrell").arg(tr("PCB")));
        break;
    case Page::Shapes:
        setWindowTitle(tr("%1 – Vantrell").arg(tr("3D")));
        break;
    }
    if (isVisible())
        fitText();
}

void InfoDialog::fitText()
{
    // The room the texts have without scrolling: the scroll area's viewport less the margins of
    // its contents.
    const QMargins margins = ui->scrollAreaWidgetContents->layout()->contentsMargins();
    const QSize room = ui->scrollArea->maximumViewportSize().shrunkBy(margins);
    QLabel* label = ui->infotext;
    const QString text = texts.join(QStringLiteral("\n\n"));
    label->setText(text);
    for (int pixels = TextPixels;; --pixels) {
        label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(pixels));
        if (pixels == SmallestTextPixels
            || (label->minimumSizeHint().width() <= room.width() && label->heightForWidth(room.width()) <= room.height()))
            break;
    }
    if (label->minimumSizeHint().width() > room.width())
        label->setText(breakableAnywhere(text));
}

void InfoDialog::translateTexts()
{
    setToolTip(tr("Drag the wizard with the left mouse button."));
    updateText();
}

void InfoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Laid out now: the room for the texts is known.
    fitText();
}

void InfoDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        translateTexts();
    }
    QDialog::changeEvent(event);
}

void InfoDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    dragPosition = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void InfoDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPos() - dragPosition);
    event->accept();
}

void InfoDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(10, 10, 1100, 650), 10, 10);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void InfoDialog::on_pushButton_clicked()
{
    close();
    texts.clear();
    pages.clear();
    updateText();
}
