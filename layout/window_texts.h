#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace roccalc::layout {

// The window's own words beside the form's (whose texts are in
// form_layout.h), gathered so that the page says the same.

// The chart's views, as its tabs name them.
inline constexpr std::string_view kChartRocView = "Curve ROC";
inline constexpr std::string_view kChartSignalToNoiseView = "p(D) \u2013 S/N";
inline constexpr std::string_view kChartDesignView = "Progetto";
// The design tab's choices (its boxes are in forms/design_form.h).
inline constexpr std::string_view kDesignModel = "modello";
inline constexpr std::string_view kDesignAllModels = "tutti";
inline constexpr std::string_view kDesignHint = "p(D) per la S/N richiesta, oppure S/N per p(D)";
inline constexpr std::string_view kDesignEitherBox = "riempire p(D) oppure S/N, non entrambi";
// The curve box under the chart, per view, and its accessible name.
inline constexpr std::string_view kCurvesOfIndex = "curve d:";
inline constexpr std::string_view kCurvesOfFalseAlarm = "curve p(FA):";
inline constexpr std::string_view kCurvesBoxName = "curve";
// The chart's menu.
inline constexpr std::string_view kCopyImage = "Copia immagine";
inline constexpr std::string_view kSaveImage = "Salva immagine";  // "…" after it in a menu
inline constexpr std::string_view kExportData = "Esporta dati";   // likewise
inline constexpr std::string_view kClearPoints = "Cancella punti";
// The button that opens the chart's menu (the page's and the window's).
inline constexpr std::string_view kChartMenu = "Menu del grafico";
// The window's button (and Ctrl+G) that gives the chart the whole window,
// and the same again to put it back beside the form.
inline constexpr std::string_view kChartInFront = "Grafico a tutta finestra";
inline constexpr std::string_view kChartBesideForm = "Grafico accanto al modulo";
inline constexpr std::string_view kImageNameEnding = "il nome deve finire in .svg o .png: ";
// A result's menu.
inline constexpr std::string_view kCopy = "Copia";
// The design's table of every model: its copy as tab-separated lines.
inline constexpr std::string_view kCopyTable = "Copia tabella";
inline constexpr std::string_view kCopyExactValue = "Copia valore esatto";
// The chart's tooltip where no d >= 0 reaches (below the diagonal).
inline constexpr std::string_view kNoIndex = "nessuno";

// What the curve box left out, beside it: "non validi: a, b; ripetuti: 2;
// oltre 12: 7", each list naming its first `named` entries and counting
// the rest ("… e altri 59995"). Empty when nothing was left out.
std::string curvesLeftOut(const std::vector<std::string>& rejected,
                          const std::vector<std::string>& repeated,
                          const std::vector<std::string>& beyond, std::size_t mostCurves,
                          std::size_t named);

}  // namespace roccalc::layout
