#!/usr/bin/env python3
"""Checks that no two sources of one library define the same file-local name.

The client and platform libraries compile as unity builds (cmake/PeltraToolchain.cmake):
CMake pastes a batch of sources into one compile, so what a source keeps to itself
(an anonymous namespace, a static function or variable at namespace scope, a
namespace-scope constant, a class, alias or enum written in the source, a macro left
defined, a file-scope "using namespace") meets what the other sources of its batch
keep. The batches shift whenever a source is added or removed, so every pair of
sources of one library counts, not today's batches.

A clash is a name, in one namespace, that
  - two sources define file-locally (aliases only when they differ), or
  - one source defines file-locally while a header of the library declares it at
    namespace scope (another source of the batch may include that header), or
  - one source defines file-locally while another source's file-scope
    "using namespace N" brings a name N declares in a header into the same scope.
Overloads count: a file-local overload set that grows by a batch neighbour's
functions resolves calls differently. Operators are left out (they are overloaded
by type on purpose).

Prints every clash with the places involved and exits non-zero when there is one.
With --root, checks another tree laid out like this one (src/platform/, src/).
"""
import argparse
import os
import re
import sys
from collections import defaultdict

# The unity-built libraries, as in CMakeLists.txt: (name, folder under src/, folders
# and files under src/ left out). Each header under src/ counts for every library
# whose sources may include it: the client's sources include the platform's headers.
LIBRARIES = [
    ("peltra_platform", "platform", ()),
    ("peltra_client", "", ("platform", "main.cpp")),
]

CLASS_KEYS = {"class", "struct", "union", "enum"}
# Words of a declaration that are not its name.
NOT_NAMES = {
    "const", "constexpr", "static", "inline", "extern", "volatile", "mutable", "thread_local",
    "unsigned", "signed", "long", "short", "int", "char", "bool", "float", "double", "void",
    "auto", "typename", "template", "noexcept", "override", "final", "explicit", "virtual",
    "decltype", "alignas", "operator", "return", "sizeof", "struct", "class", "union", "enum",
    "Q_DECL_UNUSED", "Q_DECL_CONSTEXPR", "Q_REQUIRED_RESULT", "Q_NORETURN",
}

TOKEN = re.compile(
    r"""
    (?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<space>[ \t\f\v\r]+)
  | (?P<newline>\n)
  | (?P<linecomment>//[^\n]*)
  | (?P<blockcomment>/\*.*?\*/)
  | (?P<rawstring>(?:u8|u|U|L)?R"(?P<delim>[^ ()\\\t\v\f\n]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<number>\.?[0-9](?:[eEpP][+-]|'[0-9a-zA-Z_]|[0-9a-zA-Z_.])*)
  | (?P<ident>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<punct>::|->|\.\.\.|.)
    """,
    re.VERBOSE | re.DOTALL | re.MULTILINE,
)

DIRECTIVE = re.compile(r"[ \t]*#[ \t]*(\w+)[ \t]*(\w*)")


class Token:
    __slots__ = ("kind", "text", "line", "inner")

    def __init__(self, kind, text, line, inner=None):
        self.kind = kind
        self.text = text
        self.line = line
        self.inner = inner  # the tokens of a group, its brackets included


def tokenize(text):
    """The tokens of a file (strings and character literals as one token each,
    comments and preprocessor lines left out) and the macros it leaves
    defined, as {name: line}."""
    tokens = []
    macros = {}
    line = 1
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        value = match.group(kind)
        if kind == "delim":
            kind = "rawstring"
        if kind == "space":
            continue
        if kind == "newline":
            line += 1
            continue
        if kind == "directive":
            directive = DIRECTIVE.match(value)
            word, name = directive.group(1), directive.group(2)
            if word == "define" and name:
                macros[name] = line
            elif word == "undef":
                macros.pop(name, None)
        elif kind in ("rawstring", "string", "char"):
            tokens.append(Token("string", value, line))
        elif kind not in ("linecomment", "blockcomment"):
            tokens.append(Token(kind, value, line))
        line += value.count("\n")
    return tokens, macros


def matching(tokens, start, opening, closing):
    """Index just past the group that opens at tokens[start]."""
    depth = 0
    i = start
    while i < len(tokens):
        text = tokens[i].text
        if text == opening:
            depth += 1
        elif text == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return len(tokens)


class Name:
    """A name a file declares at namespace scope."""

    __slots__ = ("key", "kind", "line", "internal", "text")

    def __init__(self, key, kind, line, internal, text=""):
        self.key = key  # "ns::name", or "name" in the global namespace
        self.kind = kind  # function, variable, type, forward, alias, using, enumerator, macro, ...
        self.line = line
        # Internal linkage: in an anonymous namespace, static, a const object, a macro.
        self.internal = internal
        self.text = text  # what an alias or a using-declaration stands for


# What a source writes that no other file may define: beside its internal names,
# the types, aliases and using-declarations it writes at namespace scope.
SOURCE_KINDS = {"type", "alias", "using", "enumerator", "specialisation", "macro"}


class Scanner:
    """Walks the namespace scopes of one file and collects the names declared there.

    Class bodies, function bodies and initialisers are skipped whole; only
    namespaces (named, anonymous, extern "C") are entered."""

    def __init__(self, tokens, is_header):
        self.tokens = tokens
        self.is_header = is_header  # a header's every declaration counts, a source's file-local ones
        self.names = []
        self.usings = []  # (scope key, namespace named, line)

    def scan(self):
        self.walk(0, len(self.tokens), [], False)
        return self

    # scope: list of named namespaces; anonymous: inside an anonymous namespace
    def walk(self, begin, end, scope, anonymous):
        tokens = self.tokens
        decl = []  # tokens of the declaration so far; a skipped group is one token ("parens", "braces")
        i = begin
        while i < end:
            token = tokens[i]
            text = token.text
            if text == ";":
                self.declaration(decl, scope, anonymous)
                decl = []
                i += 1
                continue
            if text == "}":
                # the end of the namespace being walked
                i += 1
                continue
            if text == "(":
                after = matching(tokens, i, "(", ")")
                decl.append(Token("parens", "()", token.line, tokens[i:after]))
                i = after
                # A macro at namespace scope without its own ";" (Q_DECLARE_METATYPE(X)).
                if (
                    len(decl) == 2
                    and re.fullmatch(r"[A-Z][A-Z0-9_]+", decl[0].text)
                    and i < end
                    and tokens[i].line > tokens[after - 1].line
                    and tokens[i].text not in ("{", ";", ":", "->", "const", "noexcept", "override")
                ):
                    self.declaration(decl, scope, anonymous)
                    decl = []
                continue
            if text == "[" and i + 1 < end and tokens[i + 1].text == "[":
                i = matching(tokens, i, "[", "]")  # an attribute
                continue
            if text == "{":
                words = [t.text for t in decl]
                if words[:1] == ["inline"]:
                    words = words[1:]
                if words[:1] == ["namespace"]:
                    after = matching(tokens, i, "{", "}")
                    inner = [w for w in words[1:] if w not in ("::", "inline")]
                    if inner:
                        self.walk(i + 1, after - 1, scope + inner, anonymous)
                    else:
                        self.walk(i + 1, after - 1, scope, True)
                    decl = []
                    i = after
                    continue
                if len(decl) == 2 and decl[0].text == "extern" and decl[1].kind == "string":
                    after = matching(tokens, i, "{", "}")
                    self.walk(i + 1, after - 1, scope, anonymous)
                    decl = []
                    i = after
                    continue
                after = matching(tokens, i, "{", "}")
                group = Token("braces", "{}", token.line, tokens[i:after])
                kind = self.brace_kind(decl)
                decl.append(group)
                i = after
                if kind == "body":
                    self.declaration(decl, scope, anonymous)
                    decl = []
                continue
            decl.append(token)
            i += 1
        if decl:
            self.declaration(decl, scope, anonymous)

    @staticmethod
    def head(decl):
        """The declaration without a leading template header."""
        i = 0
        while i < len(decl) and decl[i].text == "template":
            i += 1
            if i < len(decl) and decl[i].text == "<":
                depth = 0
                while i < len(decl):
                    if decl[i].text == "<":
                        depth += 1
                    elif decl[i].text == ">":
                        depth -= 1
                        if depth == 0:
                            i += 1
                            break
                    i += 1
        return decl[i:]

    @staticmethod
    def first_parens(decl):
        """Index of the first parameter-like group outside template arguments and
        before any "=", or None."""
        depth = 0
        for index, token in enumerate(decl):
            text = token.text
            if token.kind == "parens":
                if depth == 0:
                    return index
                continue
            if text == "<" and index > 0 and decl[index - 1].kind == "ident":
                depth += 1
            elif text == ">" and depth > 0:
                depth -= 1
            elif text == "=" and depth == 0:
                return None
        return None

    def class_key(self, decl):
        """Index of the class key of a class definition's head, or None."""
        decl = self.head(decl)
        for index, token in enumerate(decl):
            if token.kind == "parens" or token.text == "=":
                return None
            if token.text in CLASS_KEYS:
                return index
        return None

    def brace_kind(self, decl):
        """What a "{" after decl opens: "body" (a function's, the declaration ends with
        it) or "part" (a class body or an initialiser; the declaration goes on to ";")."""
        if not decl or self.class_key(decl) is not None:
            return "part"
        head = self.head(decl)
        paren = self.first_parens(head)
        if paren is None or paren == 0:
            return "part"
        before = head[paren - 1]
        if before.kind != "ident" and before.text not in (">", "]") and not self.operator_at(head, paren):
            return "part"
        # A constructor's initialiser list: "m_list{1, 2}" is a part, the body
        # follows ")" or "}".
        initialisers = any(t.text == ":" for t in head[paren + 1:])
        if initialisers and (decl[-1].kind == "ident" or decl[-1].text == ">"):
            return "part"
        return "body"

    @staticmethod
    def operator_at(head, paren):
        return any(t.text == "operator" for t in head[max(0, paren - 4):paren])

    def declaration(self, decl, scope, anonymous):
        if not decl:
            return
        words = [t.text for t in decl]
        first = words[0]
        if first in ("static_assert", "friend", "public", "private", "protected", "asm"):
            return
        if first == "using":
            if len(words) > 1 and words[1] == "namespace":
                target = "".join(w for w in words[2:])
                self.usings.append(("::".join(scope), target.lstrip(":"), decl[0].line))
                return
            if "=" in words:
                alias = " ".join(self.flat(decl[words.index("=") + 1:]))
                self.add(scope, words[1], "alias", decl[1].line, anonymous, alias)
                return
            # using ns::name; declares name here
            target = "".join(w for w in words[1:] if w != "typename").lstrip(":")
            if "::" in target:
                self.add(scope, target.rsplit("::", 1)[1], "using", decl[-1].line, anonymous, target)
            return
        if first == "namespace":  # namespace alias: namespace x = y;
            if len(words) > 2 and words[2] == "=":
                self.add(scope, words[1], "alias", decl[1].line, anonymous, "".join(words[3:]))
            return
        if first == "typedef":
            self.typedef(decl, scope, anonymous)
            return
        if re.fullmatch(r"[A-Z][A-Z0-9_]+", first) and len(decl) == 2 and decl[1].kind == "parens":
            # A macro that declares something: named by the macro and its arguments.
            arguments = " ".join(self.flat(decl[1].inner[1:-1]))
            self.add(scope, "%s(%s)" % (first, arguments), "macro", decl[0].line, True)
            return
        head = self.head(decl)
        if not head:
            return
        key = self.class_key(decl)
        if key is not None:
            self.class_definition(head, key, scope, anonymous)
            return
        self.object(head, scope, anonymous)

    @staticmethod
    def flat(tokens):
        out = []
        for token in tokens:
            if token.kind in ("parens", "braces"):
                out.extend(Scanner.flat(token.inner))
            else:
                out.append(token.text)
        return out

    def add(self, scope, name, kind, line, internal, text=""):
        if self.is_header or internal or kind in SOURCE_KINDS:
            self.names.append(Name("::".join(scope + [name]), kind, line, internal, text))

    def typedef(self, decl, scope, anonymous):
        # typedef ... name; / typedef ret (*name)(args);
        body = decl[1:]
        name = None
        for token in body:
            if token.kind == "parens":
                inner = [t for t in token.inner[1:-1] if t.kind == "ident"]
                if len(token.inner) > 2 and token.inner[1].text in ("*", "&") and inner:
                    name = inner[-1]
                    break
        if name is None:
            idents = [t for t in body if t.kind == "ident" and t.text not in NOT_NAMES]
            if not idents:
                return
            name = idents[-1]
        text = " ".join(self.flat(body))
        self.add(scope, name.text, "alias", name.line, anonymous, text)

    def class_definition(self, head, key, scope, anonymous):
        has_body = any(t.kind == "braces" for t in head)
        tokens = head[key + 1:]
        is_enum = head[key].text == "enum"
        if is_enum and tokens and tokens[0].text in ("class", "struct"):
            tokens = tokens[1:]
            is_enum = "scoped"
        # the head runs to the base clause or the body
        name_part = []
        for token in tokens:
            if token.kind == "braces" or token.text == ":" or token.text == "final":
                break
            name_part.append(token)
        if not has_body:
            # a forward declaration, or a variable of a class type ("struct tm t;")
            if len(name_part) > 1 and not self.prefix(head[:key]):
                self.object(head, scope, anonymous)
            elif name_part and name_part[0].kind == "ident" and self.is_header:
                self.add(scope, name_part[0].text, "forward", name_part[0].line, anonymous)
            return
        if any(t.text == "::" for t in name_part[1:]) or (name_part and name_part[0].text == "::"):
            return  # a class of another scope defined here
        if any(t.text == "<" for t in name_part):
            # an explicit specialisation: named by its arguments
            text = "".join(self.flat(name_part))
            self.add(scope, text, "specialisation", name_part[0].line, anonymous)
            return
        idents = [t for t in name_part if t.kind == "ident" and t.text not in NOT_NAMES]
        body_index = next(i for i, t in enumerate(tokens) if t.kind == "braces")
        if idents:
            name = idents[-1]
            self.add(scope, name.text, "type", name.line, anonymous)
        if is_enum is True:
            for enumerator in self.enumerators(tokens[body_index].inner[1:-1]):
                self.add(scope, enumerator.text, "enumerator", enumerator.line, anonymous)
        # declarators after the body: struct X {...} a, b[] = {...};
        rest = tokens[body_index + 1:]
        if rest:
            self.declarators(rest, scope, anonymous, head[:key] + rest)

    @staticmethod
    def prefix(tokens):
        return any(t.text in ("static", "const", "constexpr", "extern") for t in tokens)

    @staticmethod
    def enumerators(tokens):
        out = []
        expect = True
        depth = 0
        for token in tokens:
            if token.kind in ("parens", "braces"):
                continue
            if token.text == "<":
                depth += 1
            elif token.text == ">":
                depth -= 1
            if depth == 0 and token.text == ",":
                expect = True
                continue
            if expect and token.kind == "ident":
                out.append(token)
                expect = False
        return out

    def object(self, head, scope, anonymous):
        """A function or a variable (or several variables)."""
        paren = self.first_parens(head)
        if paren is not None and paren > 0:
            before = head[paren - 1]
            group = head[paren].inner
            if before.kind == "ident" and before.text not in NOT_NAMES:
                if paren >= 2 and head[paren - 2].text in ("::", "~", "."):
                    return  # a member of a class, or a qualified name declared elsewhere
                if paren >= 2 and head[paren - 2].text == "operator":
                    return
                is_function = self.looks_like_parameters(group) or any(t.kind == "braces" for t in head[paren + 1:])
                if is_function:
                    internal = anonymous or self.has(head[:paren], "static")
                    self.add(scope, before.text, "function", before.line, internal)
                    return
                # a variable with a parenthesised initialiser
                self.declarators(head, scope, anonymous, head)
                return
            if self.operator_at(head, paren):
                return
            if len(group) > 2 and group[1].text in ("*", "&", "&&"):
                # a pointer to a function, or a parenthesised declarator
                inner = [t for t in group[1:-1] if t.kind == "ident"]
                if inner and not any(t.text == "::" for t in group):
                    self.variable(scope, inner[-1], anonymous, head[:paren], head[:paren] + group[1:-1])
                return
        self.declarators(head, scope, anonymous, head)

    def declarators(self, tokens, scope, anonymous, specifiers):
        """Variables: int a = 1, *b, c[2]; the name is the last word before the
        initialiser, the bounds or the end of each declarator."""
        segments = [[]]
        depth = 0
        last = None
        for token in tokens:
            if token.text == "<" and last is not None and last.kind == "ident":
                depth += 1
            elif token.text == ">" and depth > 0:
                depth -= 1
            last = token
            if token.text == "," and depth == 0:
                segments.append([])
            else:
                segments[-1].append(token)
        for number, segment in enumerate(segments):
            end = next(
                (i for i, t in enumerate(segment) if t.kind in ("braces", "parens") or t.text in ("=", "[", ":")),
                len(segment),
            )
            words = [i for i in range(end) if segment[i].kind == "ident" and segment[i].text not in NOT_NAMES]
            if not words:
                continue
            index = words[-1]
            if index > 0 and segment[index - 1].text in ("::", ".", "->"):
                continue  # a static member defined here, or not a declaration
            before = (specifiers if number else []) + segment[:index]
            self.variable(scope, segment[index], anonymous, specifiers, before)

    def variable(self, scope, name, anonymous, specifiers, before):
        extern = self.has(specifiers, "extern")
        if anonymous or self.has(specifiers, "static"):
            self.add(scope, name.text, "variable", name.line, True)
        elif self.const_object(before) and not extern and not self.has(specifiers, "inline"):
            self.add(scope, name.text, "variable", name.line, True, "const")
        else:
            self.add(scope, name.text, "extern" if extern else "variable", name.line, False)

    @staticmethod
    def has(tokens, word):
        return any(t.text == word for t in tokens)

    @staticmethod
    def const_object(tokens):
        """True when the object itself is const (constexpr, or const after the last *)."""
        if any(t.text == "constexpr" for t in tokens):
            return True
        stars = [i for i, t in enumerate(tokens) if t.text == "*"]
        consts = [i for i, t in enumerate(tokens) if t.text == "const"]
        if not consts:
            return False
        if not stars:
            return True
        return consts[-1] > stars[-1]

    @staticmethod
    def looks_like_parameters(group):
        """"(int a, const QString& b)" rather than "(42)" or "(QStringLiteral("x"))"."""
        inner = group[1:-1]
        if not inner:
            return True
        if inner[0].kind in ("number", "string") or inner[0].text in ("-", "!", "{", "&", "true", "false", "nullptr"):
            return False
        if len(inner) == 1 and inner[0].text == "void":
            return True
        # Parameters are types followed by names: two identifiers in a row, or a
        # type with *, &, <...>, :: before a name, or "...".
        for a, b in zip(inner, inner[1:]):
            if a.kind == "ident" and b.kind == "ident":
                return True
            if a.text in ("*", "&", "&&", ">") and b.kind == "ident":
                nxt = inner.index(b) + 1
                if nxt >= len(inner) or inner[nxt].text in (",", "=", "[", ")"):
                    return True
            if a.text == "..." or b.text == "...":
                return True
        words = [t for t in inner if t.kind != "parens"]
        if all(t.kind == "ident" or t.text in ("::", "<", ">", ",", "*", "&", "&&", "const") for t in words):
            # "(QString)" is a parameter list of unnamed parameters; "(kValue)" an
            # initialiser. Types start with a capital or are builtin; a single
            # lowercase name or kName is an expression.
            first = words[0].text
            return first in NOT_NAMES or (first[:1].isupper() and not re.fullmatch(r"k[A-Z]\w*", first))
        return False


def scan_file(path, is_header):
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    tokens, macros = tokenize(text)
    scanner = Scanner(tokens, is_header)
    scanner.scan()
    names = scanner.names
    if not is_header:
        for macro, line in macros.items():
            names.append(Name(macro, "macro", line, True))
    return names, scanner.usings


def library_files(src, folder, left_out):
    base = os.path.join(src, folder) if folder else src
    sources, headers = [], []
    for directory, subdirs, files in os.walk(base):
        subdirs.sort()
        rel_dir = os.path.relpath(directory, src).replace(os.sep, "/")
        rel_dir = "" if rel_dir == "." else rel_dir + "/"
        for name in sorted(files):
            rel = rel_dir + name
            if any(rel == out or rel.startswith(out + "/") for out in left_out):
                continue
            if name.endswith(".cpp"):
                sources.append(rel)
    for directory, subdirs, files in os.walk(src):
        subdirs.sort()
        rel_dir = os.path.relpath(directory, src).replace(os.sep, "/")
        rel_dir = "" if rel_dir == "." else rel_dir + "/"
        for name in sorted(files):
            if name.endswith(".h"):
                rel = rel_dir + name
                # a header of a higher library is never included from a lower one
                if folder and not rel.startswith(folder + "/"):
                    continue
                headers.append(rel)
    return sources, headers


def check(root):
    """Every clash, as (library, key, [(file, line, what it is)])."""
    src = os.path.join(root, "src")
    cache = {}

    def names_of(rel, is_header):
        if rel not in cache:
            cache[rel] = scan_file(os.path.join(src, rel), is_header)
        return cache[rel]

    def collect(files, is_header):
        found = defaultdict(list)  # key -> [(file, Name)], one per file
        for rel in files:
            names, _ = names_of(rel, is_header)
            seen = set()
            for name in names:
                if name.key not in seen:
                    seen.add(name.key)
                    found[name.key].append((rel, name))
        return found

    clashes = []
    for library, folder, left_out in LIBRARIES:
        sources, headers = library_files(src, folder, left_out)
        local = collect(sources, False)
        declared = collect(headers, True)
        # a header's "using a::b;" in namespace n makes n::b another name of a::b
        aliases = {key: n.text for key, places in declared.items() for _, n in places if n.kind == "using"}

        def resolve(name):
            seen = set()
            while name in aliases and name not in seen:
                seen.add(name)
                name = aliases[name]
            return name

        # what a file-scope "using namespace N;" brings into its scope
        brought = defaultdict(list)
        for rel in sources:
            for scope, namespace, line in names_of(rel, False)[1]:
                prefix = namespace + "::"
                for key, places in declared.items():
                    rest = key[len(prefix):]
                    if key.startswith(prefix) and "::" not in rest:
                        brought[(scope + "::" if scope else "") + rest].append((rel, line, namespace, places[0]))
        for key in sorted(local):
            if is_operator(key):
                continue
            places = local[key]
            report = []
            entities = set()
            for rel, n in places:
                entities.add(entity(rel, n, False, resolve))
                what = "using %s" % n.text if n.kind == "using" else "%s defined here" % n.kind
                report.append((rel, n.line, what))
            defines = {(n.kind, n.text) for _, n in places}
            for rel, n in declared.get(key, []):
                if n.kind == "forward" and ("type", "") in defines:
                    continue  # the source defines the class its header declares
                if n.kind == "extern" and ("variable", "const") in defines:
                    continue  # the source defines the constant its header declares
                entities.add(entity(rel, n, True, resolve))
                report.append((rel, n.line, "a header declares it"))
            for rel, line, namespace, (header, n) in brought.get(key, []):
                if {rel} == {place for place, _ in places}:
                    continue  # the source's own directive: a plain compile meets it too
                entities.add(resolve(n.key))
                report.append((rel, line, "`using namespace %s;` brings in %s (src/%s:%d)" % (namespace, n.key, header, n.line)))
            if len(entities) > 1:
                clashes.append((library, key, report))
    return clashes


def entity(rel, name, is_header, resolve):
    """What a name stands for: a using-declaration and an alias stand for what they
    name (so the same one twice is no clash), a header's declaration for the one
    entity it declares, a source's definition for itself."""
    if name.kind == "using":
        return resolve(name.text)
    if name.kind == "alias":
        return ("alias", name.text)
    return resolve(name.key) if is_header else (rel, name.key)


def is_operator(key):
    return key.rsplit("::", 1)[-1].startswith("operator")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    arguments = parser.parse_args()
    clashes = check(arguments.root)
    for library, key, report in clashes:
        print("%s: `%s` is file-local in a source and met by another file of the library:" % (library, key))
        for rel, line, what in report:
            print("  src/%s:%d: %s" % (rel, line, what))
    if clashes:
        print(
            "%d file-local name(s) would clash in a unity batch: share one helper in a header, or give "
            "each file's own a name that says what it is there (see scripts/check-file-locals.py)" % len(clashes),
            file=sys.stderr,
        )
        return 1
    print("file-locals: no file-local name of a source meets another file of its library")
    return 0


if __name__ == "__main__":
    sys.exit(main())
