'use strict';
// A box holds what the window's holds, cut in the same place (never
// inside a character) before the text reaches the core: every box, the
// form's, the curves' and the design's.
function boxCapacity(layout, words, say) {
  function fitInBox(text) {
    if (text.length <= layout.boxCapacity) {
      return text;
    }
    let end = layout.boxCapacity;
    const last = text.charCodeAt(end - 1);
    if (last >= 0xd800 && last <= 0xdbff) {
      end -= 1;
    }
    return text.slice(0, end);
  }
  const cutWords = () => words.say('page.box_cut', {count: layout.boxCapacity});
  function keepInBox(element) {
    const fitted = fitInBox(element.value);
    if (fitted !== element.value) {
      element.value = fitted;
      say(cutWords());
    }
  }
  // The design's and the curves' boxes stop there themselves: the browser
  // cuts a long paste before it enters the box, where taking it all in
  // first takes a second or more. The page says so all the same.
  function capBox(element) {
    element.maxLength = layout.boxCapacity;
    element.addEventListener('beforeinput', (event) => {
      const added = event.data ??
        (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
      const kept = element.value.length - Math.abs(element.selectionEnd - element.selectionStart);
      if (added && kept + added.length > layout.boxCapacity) {
        say(cutWords());
      }
    });
  }
  return {keepInBox, capBox};
}
