'use strict';
// The calculator's form: the core's window put on the page, every place,
// text, rule and number from the core, and the user's typing and clicks
// handed back to it. `page` lends the box capacity (boxes), a phone's
// keypad (keypad), the menus (menu, copyMenu), what a click shows
// afterwards (clicked) and the words beside the form's own (words).
function calculatorForm(api, layout, page) {
  const form = document.getElementById('form');
  const px = (twips) => twips / layout.twipsPerPixel + 'px';
  function put(element, name, place, fixedSize = true) {
    element.id = name;
    element.dataset.place = place.join(' ');
    element.style.left = px(place[0]);
    element.style.top = px(place[1]);
    if (fixedSize) {
      element.style.width = px(place[2]);
      element.style.height = px(place[3]);
    } else {
      element.style.minWidth = px(place[2]);
      element.style.minHeight = px(place[3]);
    }
    form.appendChild(element);
    return element;
  }

  for (const shape of layout.shapes) {
    const element = put(document.createElement('div'), shape.name, shape.place);
    element.className = 'shape';
    if (shape.rounded) {
      element.style.border = layout.frameWidth + 'px solid ' + layout.frameColour;
      element.style.borderRadius = layout.cornerRadius + 'px';
    }
  }
  for (const label of layout.labels) {
    // An auto-size label takes its text's size; the others are never cut.
    const element = put(document.createElement('div'), label.name, label.place, false);
    element.className = 'label';
    element.textContent = label.text;
    element.style.fontSize = label.points + 'pt';
    element.style.fontWeight = label.bold ? 'bold' : 'normal';
    if (label.colour) {
      element.style.color = label.colour;
    }
  }
  // Each result copies its caption, or its exact value, from its menu.
  let exactValues = {};
  const results = {};
  for (const result of layout.results) {
    const element = put(document.createElement('div'), result.name, result.place, false);
    element.className = 'result';
    element.style.fontSize = layout.resultPoints + 'pt';
    element.style.fontWeight = 'bold';
    element.setAttribute('aria-live', 'polite');
    element.tabIndex = 0;  // selectable and copyable from the keyboard too
    page.menu.withMenu(element, (anchor) =>
      page.copyMenu(element.textContent.trim(), exactValues[result.name], anchor));
    results[result.name] = element;
  }
  const boxes = formBoxes(api, layout, put, page);
  const buttons = formButtons(api, layout, put, page.clicked);
  const picture = put(document.createElement('div'), layout.picture.name, layout.picture.place);
  picture.setAttribute('role', 'img');
  page.words.use(() => picture.setAttribute('aria-label', page.words.say('page.picture')));
  picture.innerHTML = layout.picture.svg;
  const order = formTabOrder(layout, form, picture);

  // The core's state: the boxes' texts, the results, the request flags.
  function show(state) {
    for (const [name, text] of Object.entries(state.texts)) {
      if (boxes[name].value !== text) {
        boxes[name].value = text;
      }
    }
    for (const [name, caption] of Object.entries(state.captions)) {
      results[name].textContent = caption;
      const tooltip = state.tooltips[name];
      if (tooltip) {
        results[name].title = tooltip;
        results[name].setAttribute('aria-description', tooltip);
      } else {
        results[name].removeAttribute('title');
        results[name].removeAttribute('aria-description');
      }
    }
    exactValues = state.exact;
    for (const [name, colour] of Object.entries(state.colours)) {
      buttons[name].style.backgroundColor = colour;
    }
  }
  return {element: form, ...order, ...formExtent(form, order.sections), show};
}

// The form's text boxes: the keystroke rule where the core has one, the
// window's capacity, every change handed to the core. Each takes a number
// of no sign (p(FA), p(D), d, a band, a time constant), which a decimal
// pad types with its point.
function formBoxes(api, layout, put, page) {
  const capacity = page.boxes;
  const boxes = {};
  for (const box of layout.boxes) {
    const element = put(document.createElement('input'), box.name, box.place);
    element.type = 'text';
    element.autocomplete = 'off';
    element.spellcheck = false;
    page.keypad(element, 'point');
    element.style.fontSize = layout.boxPoints + 'pt';
    element.setAttribute('aria-label', box.accessibleName);
    if (box.filtered) {
      // Typed characters the rule refuses never reach the box; pasted,
      // dropped and composed text keeps only the ones it allows.
      element.addEventListener('beforeinput', (event) => {
        if (event.data && event.cancelable && api.keepAllowed(event.data) !== event.data) {
          event.preventDefault();
          page.clicked();  // the notice line says why, at once
        }
      });
    }
    element.addEventListener('input', () => {
      capacity.keepInBox(element);
      if (box.filtered) {
        const kept = api.keepAllowed(element.value);
        if (kept !== element.value) {
          const end = Math.max(0, (element.selectionEnd || 0) - (element.value.length - kept.length));
          element.value = kept;
          element.setSelectionRange(end, end);
        }
      }
      api.setText(box.name, element.value);
    });
    // A box scrolled to its end would show a digit cut in half at its left
    // edge, which reads as another number.
    element.addEventListener('blur', () => {
      element.scrollLeft = 0;
    });
    boxes[box.name] = element;
  }
  return boxes;
}

function formButtons(api, layout, put, clicked) {
  const buttons = {};
  for (const button of layout.buttons) {
    const element = put(document.createElement('button'), button.name, button.place);
    element.type = 'button';
    element.textContent = button.caption;
    element.style.fontSize = layout.buttonPoints + 'pt';
    element.addEventListener('click', () => {
      // Marked for the page's benchmark: a click's answer and redraw.
      const start = performance.now();
      api.click(button.name);
      clicked();
      performance.measure('roccalc-click', {start: start, end: performance.now()});
      // And until the frame after it is painted (two animation frames on).
      requestAnimationFrame(() => requestAnimationFrame(() => {
        performance.measure('roccalc-click-painted', {start: start, end: performance.now()});
      }));
    });
    buttons[button.name] = element;
  }
  return buttons;
}

// A place in twips (left, top, width, height) as the core gives it.
function placeOf(element) {
  return element.dataset.place.split(' ').map(Number);
}

function insideShape(place, shape) {
  return place[0] >= shape.place[0] && place[1] >= shape.place[1] &&
    place[0] < shape.place[0] + shape.place[2] && place[1] < shape.place[1] + shape.place[3];
}

// The page's tab order is its visual order: section by section, left to
// right, and in each from the top, a row left to right; results too, so
// that they can be copied. (The window keeps the old form's order, which
// its users' hands know; a page is read in the order it is seen.) The
// picture takes no stop.
function formTabOrder(layout, form, picture) {
  const sections = layout.shapes.filter((shape) => shape.rounded)
    .sort((a, b) => a.place[0] - b.place[0]);
  const stops = [...layout.buttons, ...layout.boxes, ...layout.results].map((item) => ({
    name: item.name,
    place: item.place,
    section: sections.findIndex((shape) => insideShape(item.place, shape)),
  }));
  const rowTwips = 150;  // tops this close stand in one row
  stops.sort((a, b) => a.section - b.section ||
    Math.round(a.place[1] / rowTwips) - Math.round(b.place[1] / rowTwips) ||
    a.place[0] - b.place[0]);
  // In that order in the document (the places are absolute, so the
  // picture stays the same): no positive tabindex needed.
  for (const stop of stops) {
    const element = document.getElementById(stop.name);
    element.tabIndex = 0;
    form.appendChild(element);
  }
  // Each section a named group of what stands in it.
  sections.forEach((shape, i) => {
    const group = document.getElementById(shape.name);
    group.setAttribute('role', 'group');
    const title = layout.labels.find((label) => insideShape(label.place, shape) &&
      /^sezione/.test(label.text));
    group.setAttribute('aria-label', title ? title.text : 'sezione ' + (i + 1));
    group.setAttribute('aria-owns', stops.filter((stop) => stop.section === i)
      .map((stop) => stop.name).join(' '));
  });
  picture.tabIndex = -1;
  // The title, in the largest type, is the page's heading.
  const title = layout.labels.reduce((a, b) => (b.points > a.points ? b : a));
  const heading = document.getElementById(title.name);
  heading.setAttribute('role', 'heading');
  heading.setAttribute('aria-level', '1');
  return {sections, stops, heading};
}

// The layout's own extent, auto-sized labels included; and the room under
// the sections, left of what stands below them (the picture, the
// signature), where the design's form can stand beside a full-height chart.
function formExtent(form, sections) {
  let width = 0;
  let height = 0;
  for (const element of form.children) {
    width = Math.max(width, element.offsetLeft + element.offsetWidth);
    height = Math.max(height, element.offsetTop + element.offsetHeight);
  }
  form.style.width = width + 'px';
  form.style.height = height + 'px';
  const sectionElements = sections.map((shape) => document.getElementById(shape.name));
  const sectionsBottom = Math.max(...sectionElements.map((e) => e.offsetTop + e.offsetHeight));
  const roomRight = Math.min(width, ...[...form.children]
    .filter((e) => e.offsetTop >= sectionsBottom).map((e) => e.offsetLeft));
  return {width, height, sectionsBottom, roomRight};
}
