#pragma once

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include <functional>
#include <optional>

/// Finds controls the way a screen reader does: through the window's accessibility tree, by
/// role and name; and operates them the way a user does: mouse and keyboard.
class UiDriver {
public:
    explicit UiDriver(QQuickWindow *window);

    /// The first visible item with this accessible name (and role, unless None).
    [[nodiscard]] QQuickItem *find(const QString &name,
                                   QAccessible::Role role = QAccessible::NoRole) const;
    /// Every accessible name now shown, for failure messages.
    [[nodiscard]] QStringList names() const;
    /// Whether some visible text (accessible name or value) contains `text`.
    [[nodiscard]] bool showsText(const QString &text) const;

    /// Waits until `find` succeeds; nullptr after the limit.
    QQuickItem *waitFor(const QString &name, QAccessible::Role role = QAccessible::NoRole,
                        int timeoutMs = 10000) const;

    /// A left click in the middle of the item.
    void click(QQuickItem *item) const;
    /// Focuses a text field, clears it and types `text`.
    void type(QQuickItem *field, const QString &text) const;

private:
    void walk(QAccessibleInterface *node,
              const std::function<bool(QAccessibleInterface *)> &visit) const;

    QPointer<QQuickWindow> m_window;
};
