pragma ComponentBehavior: Bound

import QtQuick
import Korvan

// Side-by-side pages that slide (260 ms, ease-out cubic) and follow a horizontal swipe. Every
// page is built once and kept, so a page keeps its state across tab and layout changes.
Item {
    id: pager

    property list<Component> pages
    property int count: pages.length
    property bool interactive: true
    // -1: pages as wide as the pager; otherwise centred at most this wide.
    property real maxPageWidth: -1
    // The page position as a real number: 1.5 is halfway between pages 1 and 2.
    property real position: 0
    property int targetIndex: 0
    readonly property bool moving: slide.running || drag.active
    readonly property real direction: LayoutMirroring.enabled ? -1 : 1

    signal arrived(int index)

    function animateTo(index) {
        targetIndex = index
        slide.stop()
        slide.from = position
        slide.to = index
        slide.start()
    }
    function jumpTo(index) {
        slide.stop()
        targetIndex = index
        position = index
    }

    NumberAnimation {
        id: slide
        target: pager
        property: "position"
        duration: Theme.pageAnimationMs
        easing.type: Easing.OutCubic
        onFinished: pager.arrived(pager.targetIndex)
    }

    Repeater {
        model: pager.pages.length
        delegate: Item {
            id: slot
            required property int index
            width: pager.width
            height: pager.height
            x: (index - pager.position) * pager.width * pager.direction
            // Pages far from view are hidden, so they are neither drawn nor reachable by Tab.
            visible: Math.abs(index - pager.position) < 1
            Loader {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: pager.maxPageWidth > 0 ? Math.min(parent.width, pager.maxPageWidth) : parent.width
                sourceComponent: pager.pages[slot.index]
            }
        }
    }

    DragHandler {
        id: drag
        enabled: pager.interactive
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        property real startPosition: 0
        onActiveChanged: {
            if (active) {
                slide.stop()
                startPosition = pager.position
                return
            }
            // Past a fifth of the width, or a quick flick, goes to the neighbour.
            const moved = pager.position - startPosition
            let index = Math.round(startPosition)
            if (moved > 0.2)
                index += 1
            else if (moved < -0.2)
                index -= 1
            pager.animateTo(Math.max(0, Math.min(pager.count - 1, index)))
        }
        onTranslationChanged: {
            if (!active)
                return
            const p = startPosition - translation.x / pager.width * pager.direction
            pager.position = Math.max(0, Math.min(pager.count - 1, p))
        }
    }
}
