"""Writes the page's subset of a Liberation Sans face as WOFF: the
characters the page's texts and the chart use. The font's licence lets a
document embed unaltered portions of it."""
import sys

from fontTools import subset

source, target = sys.argv[1], sys.argv[2]
subset.main([
    source,
    "--output-file=" + target,
    "--flavor=woff",
    "--unicodes=U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2026,U+2212,U+221A,U+2264,U+2265",
    "--layout-features=kern",
    "--name-IDs=*",
    "--no-hinting",
])
