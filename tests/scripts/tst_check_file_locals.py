#!/usr/bin/env python3
"""Cases of scripts/check-file-locals.py, each a small tree of sources laid out
like src/ (a client folder and platform/)."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-file-locals.py")
spec = importlib.util.spec_from_file_location("check_file_locals", SCRIPT)
checker = importlib.util.module_from_spec(spec)
spec.loader.exec_module(checker)


def clashes_of(files):
    """The clashing keys of a tree given as {path under src/: text}, with the files each names."""
    with tempfile.TemporaryDirectory(prefix="file-locals-") as root:
        for rel, text in files.items():
            path = os.path.join(root, "src", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        return {key: sorted({rel for rel, _, _ in report}) for _, key, report in checker.check(root)}


class Clashes(unittest.TestCase):
    # (what, files, the clashes expected as {key: files named})
    CASES = [
        (
            "the same helper in the anonymous namespaces of two sources",
            {
                "a/One.cpp": "namespace {\nQString config(const char* key)\n{\n    return key;\n}\n} // namespace\n",
                "b/Two.cpp": "namespace {\nQString config(const char* key) { return QString(); }\n}\n",
            },
            {"config": ["a/One.cpp", "b/Two.cpp"]},
        ),
        (
            "a static function and a constant of one name; overloads count",
            {
                "a/One.cpp": "static int kind(int x) { return x; }\n",
                "a/Two.cpp": "const QString kind = QStringLiteral(\"x\");\n",
                "a/Three.cpp": "namespace { bool kind(const QString&) { return true; } }\n",
            },
            {"kind": ["a/One.cpp", "a/Three.cpp", "a/Two.cpp"]},
        ),
        (
            "names of other namespaces, members, locals and strings do not meet",
            {
                "a/One.cpp": "namespace x { namespace { int f() { return 0; } } }\n"
                "void A::f() { static int g = 0; int kLocal = 1; }\n"
                "A::A(QWidget* p) : QWidget(p), m_list{ 1, 2 }, m_f(f())\n{\n}\n"
                'const char* kText = R"(namespace { int g() { return 1; } })";\n',
                "a/Two.cpp": "namespace y { namespace { int f() { return 1; } } }\n"
                "void B::f() { static int g = 0; }\nnamespace { int g(int) { return 2; } }\n",
            },
            {},
        ),
        (
            "a using-declaration twice is one name; beside a definition it clashes",
            {
                "a/One.cpp": "using peltra::config;\n",
                "a/Two.cpp": "namespace { using peltra::config; }\n",
                "a/Three.cpp": "namespace { QString config(const char*) { return {}; } }\n",
            },
            {"config": ["a/One.cpp", "a/Three.cpp", "a/Two.cpp"]},
        ),
        (
            "one alias twice is no clash, two aliases of one name are",
            {
                "a/One.cpp": "using Json = QJsonObject;\nusing Row = QPair<int, int>;\n",
                "a/Two.cpp": "namespace { using Json = QJsonObject; }\ntypedef QPair<int, QString> Row;\n",
            },
            {"Row": ["a/One.cpp", "a/Two.cpp"]},
        ),
        (
            "a header's name and a source's own of that name",
            {
                "a/Fields.h": "namespace livepanel {\ninline QString text(const Msg& m, const char* n) { return {}; }\n}\n",
                "a/One.cpp": "namespace livepanel { namespace { QString text(const QJsonObject&) { return {}; } } }\n",
                "a/Two.cpp": '#include "a/Fields.h"\nusing livepanel::text;\n',
            },
            {"livepanel::text": ["a/Fields.h", "a/One.cpp"]},
        ),
        (
            "a header's using-declaration names the same helper as a source's",
            {
                "a/Config.h": "namespace peltra { inline QString config(const char*); }\n",
                "a/Fields.h": "namespace livepanel { using peltra::config; }\n",
                "a/One.cpp": "using livepanel::config;\n",
                "a/Two.cpp": "using peltra::config;\n",
            },
            {},
        ),
        (
            "a file-scope using-directive brings a header's names to the others",
            {
                "a/Json.h": "namespace cefjson {\nQString text(const Value& v, const char* key);\n}\n",
                "a/Parse.h": "namespace parsing {\nint parse();\n}\n",
                "a/One.cpp": "using namespace cefjson;\nvoid Router::run() { text(v, \"a\"); }\n",
                "a/Two.cpp": "void Other::run()\n{\n    using namespace parsing;\n    parse();\n}\n",
                "a/Three.cpp": "namespace { QString text(const QJsonObject&, const char*) { return {}; } }\n"
                "namespace { int parse(const QString&) { return 0; } }\n",
            },
            {"text": ["a/One.cpp", "a/Three.cpp"]},
        ),
        (
            "classes: a header's forward declaration and its definition are one, two definitions clash",
            {
                "a/Panel.h": "struct PanelPrivate;\nextern const int kPanelWidth;\n",
                "a/Panel.cpp": "struct PanelPrivate\n{\n    int x = 0;\n};\nconst int kPanelWidth = 3;\n",
                "a/One.cpp": "namespace {\nstruct Row { int a; };\nenum Mode { Plain, Bold };\n}\n",
                "a/Two.cpp": "class Row : public QObject\n{\n    Q_OBJECT\n};\nnamespace { enum class Look { Plain }; }\n",
            },
            {"Row": ["a/One.cpp", "a/Two.cpp"]},
        ),
        (
            "macros left defined meet, those taken back or inside a text do not",
            {
                "a/One.cpp": "#define PELTRA_FIELD(x) x\n#define PELTRA_GONE 1\n#undef PELTRA_GONE\n"
                'namespace { const char* const kOneSheet = R"(\n#define PELTRA_SHEET 1\n#frame { }\n)"; }\n',
                "a/Two.cpp": "#define PELTRA_FIELD(x) \\\n    (x)\n#define PELTRA_GONE 2\n#undef PELTRA_GONE\n"
                'namespace { const char* const kTwoSheet = R"(\n#define PELTRA_SHEET 2\n)"; }\n',
            },
            {"PELTRA_FIELD": ["a/One.cpp", "a/Two.cpp"]},
        ),
        (
            "the platform and the client are libraries of their own",
            {
                "platform/net/One.cpp": "namespace { int number(int x) { return x; } }\n",
                "a/One.cpp": "namespace { int number(int x) { return x; } }\n",
                "main.cpp": "namespace { int number(int x) { return x; } }\n",
            },
            {},
        ),
    ]

    def test_cases(self):
        for what, files, expected in self.CASES:
            with self.subTest(what):
                self.assertEqual(clashes_of(files), expected)

    def test_run_names_both_files_and_fails(self):
        with tempfile.TemporaryDirectory(prefix="file-locals-") as root:
            for rel in ("room/One.cpp", "live/Two.cpp"):
                path = os.path.join(root, "src", rel)
                os.makedirs(os.path.dirname(path))
                with open(path, "w", encoding="utf-8") as out:
                    out.write("namespace {\nconst char* const kStyle = \"x\";\n}\n")
            run = subprocess.run(
                [sys.executable, SCRIPT, "--root", root], capture_output=True, text=True, check=False
            )
            self.assertEqual(run.returncode, 1)
            self.assertIn("`kStyle`", run.stdout)
            self.assertIn("src/room/One.cpp:2", run.stdout)
            self.assertIn("src/live/Two.cpp:2", run.stdout)
            os.remove(os.path.join(root, "src", "live", "Two.cpp"))
            run = subprocess.run(
                [sys.executable, SCRIPT, "--root", root], capture_output=True, text=True, check=False
            )
            self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
