#!/usr/bin/env python3
"""The page's speed in Debian's headless Chromium from a file:// address,
at 1366 x 900: the time to interactive (the core started and the form
built: the page's 'roccalc-ready' mark), and a click's answer with its
chart redrawn (the 'roccalc-click' measures: the script's work, the SVG
put in the page; and 'roccalc-click-painted': until two animation frames
on, the frame after it painted; medians of 20), and the file's size. Usage: bench/page_bench.py build-web/roccalc.html"""

import os
import statistics
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


def main(page):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--window-size=1366,900"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    ready = []
    try:
        for _ in range(5):
            driver.get("file://" + os.path.abspath(page))
            while not driver.execute_script("return document.body.dataset.ready"):
                time.sleep(0.01)
            ready.append(driver.execute_script(
                "return performance.getEntriesByName('roccalc-ready')[0].startTime"))
        driver.find_element(By.ID, "Text1").send_keys("1")
        driver.find_element(By.ID, "Text2").send_keys("90")
        for i in range(20):
            driver.find_element(By.ID, "Command1" if i % 2 == 0 else "Command4").click()
            time.sleep(0.05)  # each click's frames painted before the next
        clicks = driver.execute_script(
            "return performance.getEntriesByName('roccalc-click').map((m) => m.duration)")
        painted = driver.execute_script(
            "return performance.getEntriesByName('roccalc-click-painted')"
            ".map((m) => m.duration)")
    finally:
        driver.quit()
    print(f"interactive after {statistics.median(ready):.0f} ms (median of 5 loads); "
          f"a click's answer and redraw {statistics.median(clicks):.1f} ms "
          f"(median of {len(clicks)}, slowest {max(clicks):.1f}), "
          f"{statistics.median(painted):.1f} ms until the frame after it is painted; "
          f"the file {os.path.getsize(page) / 1024:.0f} KB")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/roccalc.html")
