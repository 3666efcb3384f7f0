#include "stepsummary.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>

#include <cmath>

CStepSummary::CStepSummary(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    m_layout.setTextOption(option);
    // Keeps the shaped text from the layout for the paint.
    m_layout.setCacheEnabled(true);
    m_layout.setFont(font());
}

void CStepSummary::SetParagraphs(const QStringList& paragraphs) {
    if (paragraphs == m_paragraphs) {
        return;
    }
    m_paragraphs = paragraphs;
    // A line separator breaks the line as the end of a paragraph would.
    m_layout.setText(paragraphs.join(QChar::LineSeparator));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    m_layout.setFormats(
        {QTextLayout::FormatRange{0, static_cast<int>(paragraphs.value(0).size()), bold}});
    m_laidOut = false;
    setAccessibleName(paragraphs.join(QLatin1Char('\n')));
    updateGeometry();
    update();
}

void CStepSummary::LayOut(int width) const {
    if (m_laidOut && width == m_width) {
        return;
    }
    qreal height = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    m_layout.endLayout();
    m_laidOut = true;
    m_width = width;
    m_height = static_cast<int>(std::ceil(height));
}

int CStepSummary::heightForWidth(int width) const {
    LayOut(width);
    return m_height;
}

// At the width the text was last laid out to, which once the window is shown is the widget's own;
// before that, at about eighty characters, as a word-wrapped label would be.
QSize CStepSummary::sizeHint() const {
    const int width = m_width > 0 ? m_width : fontMetrics().averageCharWidth() * 80;
    return {width, heightForWidth(width)};
}

QSize CStepSummary::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().lineSpacing()};
}

void CStepSummary::paintEvent(QPaintEvent* /*event*/) {
    LayOut(width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    m_layout.draw(&painter, QPointF(0, 0));
}

void CStepSummary::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_layout.setFont(font());
        m_laidOut = false;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}
