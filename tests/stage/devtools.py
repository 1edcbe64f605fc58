"""Headless Chromium's first page, driven through its DevTools protocol."""
import base64
import json
import time
import urllib.request

import websocket


class Page:
    """The browser's first page; None from open() when none appears in time."""

    @staticmethod
    def open(port, seconds=10):
        for _ in range(seconds * 10):
            try:
                targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
                target = next(t for t in targets if t["type"] == "page")
                return Page(websocket.create_connection(target["webSocketDebuggerUrl"], timeout=10))
            except Exception:
                time.sleep(0.1)
        return None

    def __init__(self, ws):
        self.ws = ws
        self.calls = 0

    def call(self, method, **params):
        self.calls += 1
        self.ws.send(json.dumps({"id": self.calls, "method": method, "params": params}))
        while True:
            answer = json.loads(self.ws.recv())
            if answer.get("id") == self.calls:
                return answer.get("result", {})

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")

    def wait_for(self, expression, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        return None

    def screenshot(self, path):
        image = self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(image["data"]))
