'use strict';
// Below the layout's width, the phone layout: the title on one line, each
// section a card of the form's rows (read top to bottom, each left to
// right, a calculation's button after its boxes) at real size, nothing
// under 12 px and every control a fingertip's target; the picture after
// them and the chart under all at the screen's width, until a press puts
// it under that press's card. Above it, the window's layout, twip for twip.
function phoneLayout(layout, form) {
  const cards = document.createElement('div');
  cards.id = 'cards';
  const panel = document.getElementById('chartPanel');
  document.getElementById('stage').insertBefore(cards, panel);
  let phone = false;
  let fittedWidth = 0;
  // Whether the phone layout is shown, after switching to it or back.
  function arrange() {
    const width = document.documentElement.clientWidth;
    const wanted = width < form.width + layout.chartGap;
    if (wanted !== phone) {
      phone = wanted;
      document.body.classList.toggle('phone', phone);
      const elements = [...form.element.children, ...cards.querySelectorAll('[data-place]')];
      if (phone) {
        intoCards(layout, form, cards, elements);
      } else {
        backIntoForm(form, cards, elements);
        cards.after(panel);
      }
      fittedWidth = 0;
    }
    if (phone && width !== fittedWidth) {
      fittedWidth = width;
      fitOnOneLine(form.heading);
    }
    return phone;
  }
  cards.addEventListener('click', (event) => {
    const button = event.target.closest('.card button');
    if (phone && button) {
      showAnswer(button, panel);
    }
  });
  return {arrange};
}

// After a press, its answer and the chart in view together: the chart's
// panel moves under the pressed card, and where either is not all on the
// screen, the page scrolls the button to the screen's top where the chart
// then shows whole, else the answer, which shows the most of the chart.
function showAnswer(button, panel) {
  const card = button.closest('.card');
  if (card.nextElementSibling !== panel) {
    card.after(panel);
  }
  const answer = button.closest('.half').querySelector('.answer') || button;
  const margin = 8;
  const top = answer.getBoundingClientRect().top;
  const pressed = button.getBoundingClientRect().top;
  const chart = document.getElementById('chart').getBoundingClientRect();
  if (top < margin || chart.bottom > window.innerHeight) {
    const fromButton = chart.bottom - (pressed - margin) <= window.innerHeight;
    window.scrollBy(0, (fromButton ? pressed : top) - margin);
  }
}

// The title's text on one line at the largest size the screen's width
// takes, at most its own and never under 12 px.
function fitOnOneLine(element) {
  element.dataset.fullSize ??= parseFloat(element.style.fontSize);
  const room = element.parentElement.clientWidth;
  let size = Number(element.dataset.fullSize);
  element.style.fontSize = size + 'px';
  const natural = element.getBoundingClientRect().width;
  if (natural > room) {
    size = Math.max(12, Math.floor(2 * size * room / natural) / 2);
    element.style.fontSize = size + 'px';
    // Text widths scale nearly, not exactly, with the size.
    while (size > 12 && element.getBoundingClientRect().width > room) {
      size -= 0.5;
      element.style.fontSize = size + 'px';
    }
  }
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
      // A phone's browser zooms the page into a box of text under 16 px.
      const least = element.tagName === 'INPUT' ? 16 : 12;
      element.style.fontSize = Math.max(least, points * 96 / 72) + 'px';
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
    thumbOrder(part, frames);
    card.appendChild(part);
  }
  return card;
}

// The order a thumb goes: the boxes (and the words on what they take),
// then the button, then the answer, the rows in a results frame, which
// are marked so that a press can bring them into view.
function thumbOrder(part, frames) {
  const rows = [...part.children];
  const answer = rows.filter((row) => [...row.children].every((element) =>
    frames.some((frame) => insideShape(placeOf(element), frame))));
  for (const row of answer) {
    row.classList.add('answer');
  }
  for (const row of rows.filter((row) => row.querySelector('button'))) {
    part.insertBefore(row, answer[0] || null);
  }
}
