'use strict';
// Below the layout's width, the phone layout: the title wrapped, each
// section a card of the form's rows (read top to bottom, each left to
// right) at real size, nothing under 12 px and every control at least
// 24 px; the picture after them and the chart under all at the screen's
// width. Above it, the window's layout, twip for twip.
function phoneLayout(layout, form) {
  const cards = document.createElement('div');
  cards.id = 'cards';
  document.getElementById('stage').insertBefore(cards, document.getElementById('chartPanel'));
  let phone = false;
  // Whether the phone layout is shown, after switching to it or back.
  function arrange() {
    const wanted = document.documentElement.clientWidth < form.width + layout.chartGap;
    if (wanted === phone) {
      return phone;
    }
    phone = wanted;
    document.body.classList.toggle('phone', phone);
    const elements = [...form.element.children, ...cards.querySelectorAll('[data-place]')];
    if (phone) {
      intoCards(layout, form, cards, elements);
    } else {
      backIntoForm(form, cards, elements);
    }
    return phone;
  }
  return {arrange};
}

function backIntoForm(form, cards, elements) {
  for (const element of elements) {
    const background = element.style.backgroundColor;  // a button's flag now
    element.style.cssText = element.dataset.desktopStyle;
    element.style.backgroundColor = background;
  }
  // Back into the form: the rest first, then the stops in their order.
  const stopNames = new Set(form.stops.map((stop) => stop.name));
  for (const element of elements.filter((e) => !stopNames.has(e.id))) {
    form.element.appendChild(element);
  }
  for (const stop of form.stops) {
    form.element.appendChild(document.getElementById(stop.name));
  }
  cards.replaceChildren();
}

// The form's rows: what stands level (centres within 12 px) in one, left
// to right, each row a block of `parent`.
function addPhoneRows(layout, parent, list) {
  const centre = (element) => placeOf(element)[1] + placeOf(element)[3] / 2;
  const rows = [];
  list.sort((a, b) => centre(a) - centre(b));
  for (const element of list) {
    const row = rows[rows.length - 1];
    if (row && centre(element) - centre(row[0]) <= 12 * layout.twipsPerPixel) {
      row.push(element);
    } else {
      rows.push([element]);
    }
  }
  for (const row of rows) {
    const line = document.createElement('div');
    line.className = 'row';
    line.append(...row.sort((a, b) => placeOf(a)[0] - placeOf(b)[0]));
    parent.appendChild(line);
  }
}

function intoCards(layout, form, cards, elements) {
  const shown = elements.filter((element) => !element.classList.contains('shape'));
  for (const element of shown) {
    element.dataset.desktopStyle = element.style.cssText;
    const points = parseFloat(element.style.fontSize);
    const kept = element.style;
    const width = element.tagName === 'INPUT' ? kept.width : '';
    const [weight, colour, background] = [kept.fontWeight, kept.color, kept.backgroundColor];
    element.style.cssText = '';
    Object.assign(element.style, {width, fontWeight: weight, color: colour,
                                  backgroundColor: background});
    if (points) {
      element.style.fontSize = Math.max(12, points * 96 / 72) + 'px';
    }
  }
  const free = shown.filter((element) =>
    form.sections.every((shape) => !insideShape(placeOf(element), shape)));
  addPhoneRows(layout, cards, free.filter((element) => element.id === form.heading.id));
  form.sections.forEach((shape, i) => {
    const own = shown.filter((element) => form.sections.findIndex(
      (section) => insideShape(placeOf(element), section)) === i);
    cards.appendChild(sectionCard(layout, shape, own));
  });
  addPhoneRows(layout, cards, free.filter((element) => element.id !== form.heading.id));
}

// A section of two calculations side by side (a results frame each) reads
// one calculation after the other: a row of a narrow screen must never
// join one half's result to the other's label.
function sectionCard(layout, shape, own) {
  const card = document.createElement('div');
  card.className = 'card';
  const frames = layout.shapes.filter((frame) => !frame.rounded && insideShape(frame.place, shape))
    .sort((a, b) => a.place[0] - b.place[0]);
  const title = own.filter((element) => /^sezione/.test(element.textContent));
  addPhoneRows(layout, card, title);
  const bounds = frames.slice(1).map((frame, k) =>
    (frames[k].place[0] + frames[k].place[2] + frame.place[0]) / 2);
  const centreX = (element) => placeOf(element)[0] + placeOf(element)[2] / 2;
  for (let half = 0; half <= bounds.length; half += 1) {
    const part = document.createElement('div');
    part.className = 'half';
    addPhoneRows(layout, part, own.filter((element) => !title.includes(element) &&
      bounds.filter((bound) => centreX(element) > bound).length === half));
    card.appendChild(part);
  }
  return card;
}
