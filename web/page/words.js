'use strict';
// The page's words: the catalogue's texts in the language chosen, asked of
// the core by their ids, and all that shows them said again at a switch.
// The form's own texts (its labels, buttons, title and captions) are the
// form's in every language and never pass through here.
function pageWords(api) {
  const languages = JSON.parse(api.languages()).languages;
  let texts = {};
  let chosen = 0;
  const shown = [];
  // The text of `key`, each {name} filled from `fills`.
  function say(key, fills = {}) {
    return texts[key].replace(/\{([a-z_]+)\}/g,
      (whole, name) => (name in fills ? String(fills[name]) : whole));
  }
  // `show` puts its words on the page now (unless `now` is false) and
  // again after every switch.
  function use(show, now = true) {
    shown.push(show);
    if (now) {
      show();
    }
  }
  function choose(index) {
    chosen = index;
    api.setLanguage(index);
    texts = JSON.parse(api.texts());
    const root = document.documentElement;
    root.lang = languages[index].code;
    root.dir = languages[index].rtl ? 'rtl' : 'ltr';
    shown.forEach((show) => show());
  }
  choose(startingLanguage(api));
  return {say, use, choose, languages, language: () => chosen};
}

// Where the choice made with the chooser is kept, for the next visit.
const languageKey = 'roccalc.language';

function keptLanguage() {
  try {
    return localStorage.getItem(languageKey);
  } catch {
    return null;  // storage refused (a private window, a file:// policy)
  }
}

// An address's ?lang=, else the choice kept, else the browser's languages
// in its order: the first with a catalogue, else the source (Italian).
function startingLanguage(api) {
  const asked = new URLSearchParams(location.search).get('lang');
  const tags = [asked, keptLanguage(), ...(navigator.languages || [navigator.language])];
  return api.languageOfTags(tags.filter(Boolean).join('\n'));
}

// The visible chooser: each language by its own name; a choice is kept,
// and an address's ?lang= follows it, which would outrank it at a reload.
function languageChooser(words) {
  const select = document.getElementById('LanguageChoice');
  const label = document.getElementById('languageName');
  words.languages.forEach((language, i) => {
    const option = new Option(language.name, String(i));
    option.lang = language.code;
    select.add(option);
  });
  select.value = String(words.language());
  words.use(() => {
    label.textContent = words.say('language.choice');
  });
  select.addEventListener('change', () => {
    const code = words.languages[Number(select.value)].code;
    try {
      localStorage.setItem(languageKey, code);
    } catch {
      // kept for this visit only
    }
    const address = new URL(location.href);
    if (address.searchParams.has('lang')) {
      address.searchParams.set('lang', code);
      try {
        history.replaceState(null, '', address);
      } catch {
        // a file:// address may refuse a new query
      }
    }
    words.choose(Number(select.value));
  });
}
