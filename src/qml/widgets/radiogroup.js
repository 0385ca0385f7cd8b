.pragma library

// Keyboard movement among the options of one choice: the rows that are siblings of one parent
// and carry `radioGroupMember`.

function members(item) {
    const parent = item.parent
    if (!parent)
        return []
    const found = []
    for (let i = 0; i < parent.children.length; ++i) {
        const c = parent.children[i]
        if (c.radioGroupMember === true && c.visible && c.enabled)
            found.push(c)
    }
    return found
}

// The option `step` places from `item`, wrapping at the ends.
function neighbour(item, step) {
    const all = members(item)
    const at = all.indexOf(item)
    if (at < 0 || all.length === 0)
        return null
    return all[(at + step + all.length) % all.length]
}

// +1, -1, or 0 for a key that does not move; left and right follow the reading direction.
function stepFor(key, mirrored) {
    if (key === Qt.Key_Down)
        return 1
    if (key === Qt.Key_Up)
        return -1
    if (key === Qt.Key_Right)
        return mirrored ? -1 : 1
    if (key === Qt.Key_Left)
        return mirrored ? 1 : -1
    return 0
}

// Scrolls the nearest enclosing Flickable so that `item` is in sight.
function reveal(item) {
    for (let p = item.parent; p; p = p.parent) {
        if (p.contentY !== undefined && p.contentHeight !== undefined && p.contentItem) {
            const top = item.mapToItem(p.contentItem, 0, 0).y
            const bottom = top + item.height
            if (top < p.contentY)
                p.contentY = top
            else if (bottom > p.contentY + p.height)
                p.contentY = Math.min(bottom - p.height, Math.max(0, p.contentHeight - p.height))
            return
        }
    }
}

// The option to focus when the group is entered: the selected one, else the first.
function entry(container) {
    let first = null
    const stack = [container]
    while (stack.length > 0) {
        const node = stack.shift()
        for (let i = 0; i < node.children.length; ++i) {
            const c = node.children[i]
            if (c.radioGroupMember === true && c.visible && c.enabled) {
                if (c.selected)
                    return c
                if (!first)
                    first = c
            }
            stack.push(c)
        }
    }
    return first
}
