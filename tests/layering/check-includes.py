#!/usr/bin/python3
"""Checks the layering of the sources: no core file includes a header from
outside the core, and the project's own includes form no circle."""
import os
import re
import sys

src = os.path.join(sys.argv[1], "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

graph = {}
for root, _, files in os.walk(src):
    for name in files:
        if name.endswith((".h", ".cpp")):
            path = os.path.relpath(os.path.join(root, name), src)
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                graph[path] = [h for h in include.findall(f.read()) if h in graph or os.path.exists(os.path.join(src, h))]

faults = []
for path, headers in sorted(graph.items()):
    if path.startswith("core/"):
        faults += [f"{path} includes {h}, which is outside the core" for h in headers if not h.startswith("core/")]

# Depth-first search for a circle of includes.
state = {}
def visit(node, trail):
    state[node] = 1
    for nxt in graph.get(node, []):
        if state.get(nxt) == 1:
            faults.append("include circle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
        elif nxt not in state:
            visit(nxt, trail + [nxt])
    state[node] = 2
for node in sorted(graph):
    if node not in state:
        visit(node, [node])

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
