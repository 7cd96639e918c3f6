/*
 * Turns a dialog template into child widgets of a parent. Dialog units become pixels through the
 * template font's average character cell, and each item becomes a Qt control at its mapped
 * rectangle, with its visibility and focus set from its style. Buttons report clicks through a
 * callback. Two painted subclasses give group boxes and progress bars the template's look. Item,
 * ItemAt and Size answer from the last Build.
 */
#include "platform/gui/dialogbuilder.h"

#include "platform/gui/images.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// The face itself always comes first, followed by substitutes for two known faces. Any other face
// gets no fallbacks and is left to Qt's own matching.
QStringList fallbackFamilies(const QString& face)
{
    // Metric-compatible faces first, so that texts fit the rectangles they were laid
    // out for.
    if (face == QLatin1String("Arial"))
        return {face,
                QStringLiteral("Liberation Sans"),
                QStringLiteral("Arimo"),
                QStringLiteral("Nimbus Sans"),
                QStringLiteral("DejaVu Sans"),
                QStringLiteral("Noto Sans")};
    if (face == QStringLiteral("ＭＳ Ｐゴシック"))
        return {face,
                QStringLiteral("MS PGothic"),
                QStringLiteral("IPAPGothic"),
                QStringLiteral("VL PGothic"),
                QStringLiteral("Noto Sans CJK JP"),
                QStringLiteral("Noto Sans JP")};
    return {face};
}

// A group box as the templates mean it: the frame fills the whole rectangle and its
// top line runs through the middle of the title. (Qt's styles put the title above the
// frame, which pushes it out of the space the template left for it.)
class TemplateGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        // The frame starts half a text line down, so its top edge passes through the middle of the
        // title.
        const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
        qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
        if (title().isEmpty())
            return;
        const int indent = metrics.averageCharWidth();
        const int padding = 2;
        // The title box starts one average character in and is the text's width plus padding,
        // clipped to the frame less the indent on both sides. Filling it with the window colour
        // breaks the frame line behind the text.
        QRect text(indent, 0, metrics.horizontalAdvance(title()) + 2 * padding, metrics.height());
        text &= rect().adjusted(indent, 0, -indent, 0);
        painter.fillRect(text, palette().window());
        style()->drawItemText(&painter, text.adjusted(padding, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
    }
};

// The template's progress control: a segmented bar, the value drawn as separate blocks
// two thirds as wide as they are high, in a sunken frame.
class SegmentedProgressBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1, &palette().brush(QPalette::Base));
        const QRect inside = rect().adjusted(2, 2, -2, -2);
        // The range is computed in 64 bits so neither it nor the width product overflows int. An
        // empty range, or a value at or below the minimum, draws only the frame.
        const qint64 span = qint64(maximum()) - minimum();
        if (inside.isEmpty() || span <= 0 || value() <= minimum())
            return;
        // Example: an inside 100 wide and 15 high, range 0..100, value 40. Filled is 40, blocks
        // are 10 wide and 2 apart, starting at 0, 12, 24 and 36. The last block is drawn whole, so
        // the blocks may run past filled, up to the inner edge.
        const int filled = int(inside.width() * (qint64(value()) - minimum()) / span);
        const int block = std::max(2, inside.height() * 2 / 3);
        const int gap = 2;
        painter.setClipRect(inside);
        for (int x = 0; x < filled; x += block + gap)
            painter.fillRect(inside.x() + x, inside.y(), block, inside.height(),
                             palette().brush(QPalette::Highlight));
    }
};

// Static texts show "&" as a mnemonic unless SS_NOPREFIX; QLabel shows it literally.
QString labelText(const char* text, DWORD style)
{
    QString label = QString::fromUtf8(text ? text : "");
    // "&&" is parked as character 1 while single ampersands are removed, then restored: "Save &As
    // && Exit" becomes "Save As & Exit".
    if (!(style & SS_NOPREFIX))
        label.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QChar(1), QLatin1Char('&'));
    return label;
}

QWidget* createControl(const DialogItemTemplate& item, QWidget* parent,
                       const std::function<void(int)>& onCommand)
{
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    switch (item.controlClass) {
    case ControlClass::Button: {
        // The low four bits of the style select the button or static kind.
        if ((item.style & 0x0F) == BS_GROUPBOX)
            return new TemplateGroupBox(text, parent);
        auto* button = new QPushButton(text, parent);
        // As on a Windows form: Enter presses the focused push button, which shows as the
        // default while it has the focus; otherwise only a BS_DEFPUSHBUTTON is the default.
        button->setAutoDefault(true);
        button->setDefault((item.style & 0x0F) == BS_DEFPUSHBUTTON);
        const int id = item.id;
        // The connection is tied to parent, and the callback and id are copied into it, so each
        // click sends this item's id.
        QObject::connect(button, &QPushButton::clicked, parent, [onCommand, id] {
            if (onCommand)
                onCommand(id);
        });
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame((item.style & WS_BORDER) != 0);
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        if ((item.style & 0x0F) == SS_ICON) {
            // The text after its first character is read as the icon's number (0 when it is not a
            // number) and loaded at 32 pixels.
            label->setPixmap(AfxLoadIconImage(text.mid(1).toUInt(), 32));
            return label;
        }
        label->setText(labelText(item.text, item.style));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(((item.style & 0x0F) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        return label;
    }
    case ControlClass::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled((item.style & LBS_SORT) != 0);
        list->setUniformItemSizes(true);
        // Long paths keep their start and their file name in view.
        list->setTextElideMode(Qt::ElideMiddle);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
        return list;
    }
    case ControlClass::Progress: {
        auto* bar = new SegmentedProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    }
    // Any other control class gets an empty widget, so the item still occupies its rectangle.
    return new QWidget(parent);
}

} // namespace

QFont AfxTemplateFont(const DialogTemplate& dialog)
{
    QFont font;
    font.setFamilies(fallbackFamilies(QString::fromUtf8(dialog.faceName ? dialog.faceName : "")));
    // A missing or non-positive point size becomes 9.
    font.setPointSize(dialog.pointSize > 0 ? dialog.pointSize : 9);
    return font;
}

QSize AfxDialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width of the 52 letters divided by 26 is twice the average, and adding one before
    // halving rounds it. A width of 390 gives (15+1)/2 = 8, the 7.5 average rounded up.
    return {(width / 26 + 1) / 2, metrics.height()};
}

QRect AfxMapDialogRect(int x, int y, int cx, int cy, QSize baseUnits)
{
    // Horizontal units are quarters of the base width and vertical ones eighths of its height,
    // truncated. With base 7×15, x 10 maps to 17 and y 8 maps to 15.
    const auto mapX = [&](int v) { return v * baseUnits.width() / 4; };
    const auto mapY = [&](int v) { return v * baseUnits.height() / 8; };
    return {mapX(x), mapY(y), mapX(cx), mapY(cy)};
}

void CDialogBuilder::Build(const DialogTemplate& dialog, QWidget* parent,
                           std::function<void(int)> onCommand)
{
    // Both lookups are emptied so that a second Build keeps no controls from an earlier one.
    m_items.clear();
    m_controls.clear();
    const QFont font = AfxTemplateFont(dialog);
    const QSize baseUnits = AfxDialogBaseUnits(font);
    // The dialog's own size maps the same way, and DoModal fixes the window to it.
    m_size = AfxMapDialogRect(0, 0, dialog.cx, dialog.cy, baseUnits).size();
    // Set on the parent so every control inherits the font the units were measured from.
    parent->setFont(font);

    QWidget* previousTabStop = nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* control = createControl(item, parent, onCommand);
        control->setGeometry(AfxMapDialogRect(item.x, item.y, item.cx, item.cy, baseUnits));
        control->setVisible((item.style & WS_VISIBLE) != 0);
        // Tab stops get strong focus and are chained in template order. Other controls get no
        // focus at all, except statics, which keep their widget's own policy.
        if (item.style & WS_TABSTOP) {
            control->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, control);
            previousTabStop = control;
        } else if (item.controlClass != ControlClass::Static) {
            control->setFocusPolicy(Qt::NoFocus);
        }
        // Items with id -1 can be reached only through ItemAt. For a repeated id, the later
        // control replaces the earlier one in Item.
        if (item.id != -1)
            m_items.insert(item.id, control);
        m_controls.push_back(control);
        // The object names "item<id>" or "static" let the controls be found by name.
        control->setObjectName(item.id != -1 ? QStringLiteral("item%1").arg(item.id)
                                             : QStringLiteral("static"));
    }
}

QWidget* CDialogBuilder::ItemAt(int index) const
{
    // An index outside the built controls gives nullptr.
    return index >= 0 && index < int(m_controls.size()) ? m_controls[index] : nullptr;
}
