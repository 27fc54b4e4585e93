// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

// The window made fresh for each test, its message box replaced by a list of what it was asked
// to show, and the ways to its controls; the base of the window's tests (form1_*_test.cpp).

#include "window/form1.h"
#include "window/formdescription.h"
#include "window/resultbox.h"

#include "testmain.h"

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(window::Role)

// The report of the window's initial texts.
inline const QStringList initialReport = {
    QStringLiteral("计算后的结果为:"),
    QString(),
    QStringLiteral("单个喷头的流量为: 4.81763 立方米/小时"),
    QStringLiteral("所有喷头的流量为: 96.3526 立方米/小时"),
    QStringLiteral("水泵扬程为: 7.142857 米"),
};

inline constexpr window::Role textBoxes[] = {window::Role::Diameter, window::Role::Height,
                                             window::Role::Count};
inline const char* nameOf(window::Role role) {
    return window::describe(role).name;
}

struct Shown {
    QString title;
    QString message;
};

class Form1Fixture : public QObject {
    Q_OBJECT

  protected:
    using Role = window::Role;
    using ResultBox = window::ResultBox;

    std::unique_ptr<window::Form1> m_form;
    QList<Shown> m_shown; // what the stand-in message box was asked to show

    template <class T = QWidget> T* control(Role role) const {
        T* widget = m_form->control<T>(role);
        if (!widget)
            qFatal("no control for role %d", int(role));
        return widget;
    }
    QLineEdit* box(Role role) const { return control<QLineEdit>(role); }
    ResultBox* result() const { return control<ResultBox>(Role::Result); }
    void setTexts(const QString& diameter, const QString& height, const QString& count) {
        box(Role::Diameter)->setText(diameter);
        box(Role::Height)->setText(height);
        box(Role::Count)->setText(count);
    }
    void click() { QTest::mouseClick(control(Role::Calculate), Qt::LeftButton); }

  private Q_SLOTS:
    void init() {
        m_shown.clear();
        m_form = std::make_unique<window::Form1>();
        m_form->setMessageBox([this](QWidget*, const QString& title, const QString& message) {
            m_shown.append({title, message});
        });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }
};
