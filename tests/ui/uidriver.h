#pragma once

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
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
    /// Whether a screen reader is told the item is a password field.
    [[nodiscard]] static bool isProtected(QQuickItem *item);
    /// The item's accessible description.
    [[nodiscard]] static QString description(QQuickItem *item);
    /// The window's items in the order Tab visits them, from the first.
    [[nodiscard]] static QList<QQuickItem *> focusChain(QQuickWindow *window);
    /// Every accessible name now shown, for failure messages.
    [[nodiscard]] QStringList names() const;
    /// Names that two or more controls now shown that act (buttons, switches, radio buttons,
    /// links, list items) share, each once: a screen reader could not tell them apart.
    [[nodiscard]] QStringList sharedControlNames() const;
    /// The first visible accessible name that matches `pattern`; empty when none.
    [[nodiscard]] QString nameMatching(const QRegularExpression &pattern) const;
    /// The first visible item with this name whose QML type is `typeName` (e.g. "PowerButton").
    [[nodiscard]] QQuickItem *findOfType(const QString &name, const QString &typeName) const;
    /// Whether some visible text (accessible name or value) contains `text`.
    [[nodiscard]] bool showsText(const QString &text) const;

    /// The visible text items below `container` with these texts, in this order, must each
    /// lie below the one before and inside the container. Empty when they do; otherwise what
    /// is wrong, with every box.
    [[nodiscard]] static QString layoutProblem(QQuickItem *container, const QStringList &texts);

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
