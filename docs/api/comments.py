"""Doxygen input filter: reads a public header as the code writes it and gives Doxygen its
documentation. The headers document themselves in plain line comments:

- a comment before declarations describes them; when the declarations that follow it without
  a blank line are about one thing (a getter, its setter and its lock information, overloads)
  or the comment speaks of several ("each", "the setters", "the handlers"), it describes each;
- a comment naming a base ("ZorVidCtl:") over overrides is no description: they keep the base's;
- a comment after a member on its own line describes that member;
- the comment that opens a file describes the class the file is named after;
- constructors, destructors and deleted copies say what they are;
- the standard library's specialisations for our types are left out.
"""
import os
import re
import sys

COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
TRAILING = re.compile(r"([;,{])(\s+)//(?!/)\s?(.*)$")
STARTS_COMPOUND = re.compile(r"^\s*(template\s*<.*>\s*)?(class|struct|enum|union|namespace)\b")
# A comment that speaks of several declarations ("each setter", "the handlers").
SEVERAL = re.compile(r"\b(each|both|setters?|handlers|these|tables|and its)\b", re.IGNORECASE)
# "ZorVidCtl:" or "ZorSYPCollectionSlots (0-based):" over overrides names their base.
BASE_MARKER = re.compile(r"^\s*//\s*\w+( \([^)]*\))?:\s*$")
ACCESS = re.compile(r"^\s*(public|protected|private)\s*:")


def stems(text):
    """What the functions declared in text are about: a getter, its setter, its lock
    information and overloads share one stem (GetTitle, SetTitle, GetTitleInfo: Title)."""
    names = []
    starts = True
    for line in text.split("\n"):
        if starts and not line.strip().startswith("template"):
            m = re.search(r"(~?\w+)\s*\(", line)
            if m and m.group(1) != "operator":
                names.append(m.group(1))
        starts = line.rstrip().endswith((";", "}")) or line.strip().startswith("template")
    result = []
    for name in names:
        name = re.sub(r"^(Get|Set|Is|Has|sGet)(?=[A-Z])", "", name)
        result.append(re.sub(r"Info$", "", name))
    return result or ["?", "!"]


def special_member(line, class_name):
    """A one-line description for a constructor, destructor or deleted member, or None."""
    code = line.strip()
    if not class_name:
        return None
    if "= delete" in code:
        return "Not copyable."
    if re.match(r"(virtual\s+)?~" + re.escape(class_name) + r"\s*\(", code):
        return "Releases what the " + class_name + " holds."
    if re.match(r"(explicit\s+)?" + re.escape(class_name) + r"\s*\(", code):
        return "Makes a " + class_name + "."
    return None


def filtered(path):
    """The header at path as Doxygen is to read it."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    file_class = os.path.splitext(os.path.basename(path))[0]
    # The script kernel's files carry the prefix of their namespace: ES/ESWorld.h holds World.
    if os.path.basename(os.path.dirname(path)) == "ES" and file_class.startswith("ES"):
        file_class = file_class[2:]

    # The opening comment of the file, kept for the class named after the file.
    opening = []
    i = 0
    while i < len(lines) and (not lines[i].strip() or lines[i].startswith("#pragma")):
        i += 1
    while i < len(lines) and COMMENT.match(lines[i]) and not lines[i].startswith(" "):
        opening.append(COMMENT.match(lines[i]).group(2))
        i += 1

    out = lines[:i]  # the opening comment stays a plain comment where it is
    class_stack = []  # names of the classes whose bodies we are in
    depth = 0
    class_depths = []
    n = len(lines)
    k = i
    while k < n:
        line = lines[k]
        # The standard library's specialisations for our types are no part of our interface.
        if line.startswith("template <>") and k + 1 < n and lines[k + 1].startswith("struct std::"):
            out.append("/// @cond")
            while k < n and not lines[k].startswith("};"):
                out.append(lines[k])
                k += 1
            if k < n:
                out.append(lines[k])
                k += 1
            out.append("/// @endcond")
            continue
        m = COMMENT.match(line)
        if m:
            # A comment block, then the declarations right after it.
            block = []
            while k < n and COMMENT.match(lines[k]):
                block.append(lines[k])
                k += 1
            run = []
            j = k
            inner = 0  # braces opened by the run's own function bodies
            while j < n and lines[j].strip() and not COMMENT.match(lines[j]) \
                    and not ACCESS.match(lines[j]) and not lines[j].startswith("#") \
                    and not (inner == 0 and lines[j].strip().startswith("}")):
                code = lines[j].split("//")[0]
                inner += code.count("{") - code.count("}")
                run.append(lines[j])
                j += 1
            text = "\n".join(run)
            grouped = (len([r for r in run if r.rstrip().endswith((";", "}"))]) > 1
                       and text.count("{") == text.count("}")
                       and not any(STARTS_COMPOUND.match(r) for r in run)
                       and (len(set(stems(text))) == 1 or SEVERAL.search(" ".join(block))))
            indent = m.group(1)
            # "ZorVidCtl:" over overrides names their base; they keep the base's documentation.
            if len(block) == 1 and BASE_MARKER.match(block[0]):
                out.extend(block)
                continue
            doc = [COMMENT.match(b).group(1) + "/// " +
                   COMMENT.match(b).group(2).replace("<", "\\<").replace(">", "\\>")
                   for b in block]
            out.extend(doc)
            if grouped:
                # Each declaration of the run gets the comment, so that each shows it.
                starts = False
                inner = 0
                for r in run:
                    if starts:
                        out.extend(doc)
                    out.append(track(r, class_stack, class_depths, depth_ref := [depth]))
                    depth = depth_ref[0]
                    if r.strip().startswith("template"):
                        starts = False  # the declaration follows on the next line
                        continue
                    code = r.split("//")[0]
                    inner += code.count("{") - code.count("}")
                    starts = inner == 0 and code.rstrip().endswith((";", "}"))
                k = j
            continue
        # The class named after the file gets the file's opening comment when it has none.
        cm = re.match(r"^(class|struct)\s+(?:\w+\s+)*?" + re.escape(file_class) + r"\b(?!\s*;)",
                      line)
        if cm and opening and not (out and out[-1].lstrip().startswith("///")):
            out.extend("/// " + o.replace("<", "\\<").replace(">", "\\>") for o in opening)
        current = class_stack[-1] if class_stack else None
        desc = special_member(line, current)
        if desc and not (out and out[-1].lstrip().startswith("///")):
            out.append(re.match(r"^(\s*)", line).group(1) + "/// " + desc)
        line = TRAILING.sub(lambda t: t.group(1) + t.group(2) + "///< " +
                            t.group(3).replace("<", "\\<").replace(">", "\\>"), line)
        depth_ref = [depth]
        out.append(track(line, class_stack, class_depths, depth_ref))
        depth = depth_ref[0]
        k += 1
    return "\n".join(out)


def track(line, class_stack, class_depths, depth_ref):
    """Follows which class body a line is in; returns the line unchanged."""
    code = line.split("//")[0]
    cm = re.match(r"^\s*(?:class|struct)\s+(?:\w+\s+)*(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{?\s*$",
                  code)
    if cm:
        class_stack.append(cm.group(1))
        class_depths.append(depth_ref[0])
    for ch in code:
        if ch == "{":
            depth_ref[0] += 1
        elif ch == "}":
            depth_ref[0] -= 1
            if class_depths and depth_ref[0] == class_depths[-1]:
                class_depths.pop()
                class_stack.pop()
    return line


def main(args):
    """comments.py HEADER: the filtered header on standard output.
    comments.py --root DIR --out OUT HEADER...: each header filtered into OUT, at its place
    relative to DIR (one run for all: Doxygen would start a filter per file and per pass)."""
    if len(args) >= 4 and args[0] == "--root" and args[2] == "--out":
        root, out = args[1], args[3]
        for path in args[4:]:
            target = os.path.join(out, os.path.relpath(path, root))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(filtered(path))
        return
    sys.stdout.write(filtered(args[0]))


if __name__ == "__main__":
    main(sys.argv[1:])
