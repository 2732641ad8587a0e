#pragma once

#include "ui/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace tarnwick::testing_support {

// The control of that object name and kind below root. A test that names a control its
// form lacks cannot go on, so the run stops there.
template <class T>
T* FindControl(const QObject* root, const char* name) {
    T* control = root->findChild<T*>(QString::fromLatin1(name));
    if (!control) {
        qFatal("no control %s of the expected kind", name);
    }
    return control;
}

// The text the user reads on a control: a label's or button's text, a drop-down's current
// item, a field's content; none for a control that shows no text of its own.
inline QString ShownText(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* command = qobject_cast<const QPlainTextEdit*>(control)) {
        return command->toPlainText();
    }
    return QString();
}

// What is wrong with the font a control's text is really drawn in, given the form's font for
// it: "굴림" or "Tahoma" (standing for the first of their families installed here), a pixel
// height and a weight. Empty when it is right.
inline QString FontMismatch(const QWidget* control, const QString& formFamily, int pixelSize,
                            bool bold) {
    const QString family = FirstInstalledFamily(
        formFamily == QStringLiteral("굴림") ? kGulimFamilies : kTahomaFamilies);
    const QFontInfo drawn(control->font());
    if (drawn.family() == family && drawn.pixelSize() == pixelSize && drawn.bold() == bold) {
        return QString();
    }
    return QStringLiteral("%1 is drawn in %2 %3 px%4, expected %5 (for %6) %7 px%8")
        .arg(control->objectName(), drawn.family())
        .arg(drawn.pixelSize())
        .arg(drawn.bold() ? QStringLiteral(" bold") : QString(), family, formFamily)
        .arg(pixelSize)
        .arg(bold ? QStringLiteral(" bold") : QString());
}

// The object name of the widget with the keyboard focus.
inline QByteArray FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toUtf8() : QByteArray("(none)");
}

// The text quoted, with CR and LF made visible, for failure messages.
inline QString Shown(QString text) {
    text.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    return QStringLiteral("\"%1\"").arg(text);
}

} // namespace tarnwick::testing_support
