#pragma once

#include "chain/chain_query.h"
#include "chart/chart_data.h"

namespace roccalc::chart {

// The detection chain's charts: p(D) against the S/N per pulse for the ideal
// detector and through the chain asked (CFAR, M of N, scans), and the CFAR
// loss against the number of reference cells, for the request's model, N,
// p(FA) and p(D).
ChartData buildChainDetectionChart(const chain::ChainRequest& request, text::Language language);
ChartData buildCfarLossChart(const chain::ChainRequest& request, text::Language language);

}  // namespace roccalc::chart
