'use strict';
// Menus and the chart's tooltip stand fixed in the visible part of the
// screen. Placed on the page, one near its foot made the page taller: a
// scrollbar came, the chart lost its width to it at the next tick, and on a
// phone all but the menu's first item lay under the screen's edge.

// The visible part of the screen in the viewport's pixels (those of
// clientX and getBoundingClientRect), scrollbars left out, a pinch zoom
// taken into account.
function visibleArea() {
  const view = window.visualViewport;
  if (view) {
    return {left: view.offsetLeft, top: view.offsetTop,
            right: view.offsetLeft + view.width, bottom: view.offsetTop + view.height};
  }
  const root = document.documentElement;
  return {left: 0, top: 0, right: root.clientWidth, bottom: root.clientHeight};
}

// What was clicked or pressed: a point, or an element's box.
function pointerAnchor(event) {
  return {left: event.clientX, top: event.clientY, bottom: event.clientY};
}

function anchorBelow(element) {
  const box = element.getBoundingClientRect();
  return {left: box.left, top: box.top, bottom: box.bottom};
}

// A shown element of position: fixed at the anchor's left, under it; above
// it where there is room there and none under it; and whole on the screen
// even when the anchor is not.
function placeInView(element, anchor) {
  const margin = 4;
  const area = visibleArea();
  const width = element.offsetWidth;
  const height = element.offsetHeight;
  let top = anchor.bottom;
  if (top + height > area.bottom - margin && anchor.top - height >= area.top) {
    top = anchor.top - height;
  }
  top = Math.max(area.top, Math.min(top, area.bottom - margin - height));
  element.style.left = Math.max(area.left, Math.min(anchor.left, area.right - width - margin)) + 'px';
  element.style.top = top + 'px';
}
