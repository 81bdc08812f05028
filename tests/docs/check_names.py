#!/usr/bin/env python3
"""Every file, function, CMake target and test that the contributor's guide
names must exist in the tree, so that docs/HACKING.md (and the topic files it
links under docs/) cannot drift from the code unnoticed.

Usage: check_names.py SOURCE_DIR

Names are told apart by their shape, never by a list:
- a path (with a `/` or a known extension) exists in the tree; `<x>` and `*`
  are patterns that must match something; a path outside the tree (an install
  or build path) must at least be named by the code or the build;
- `Class::Member` is declared in the body of class (or namespace) `Class`, or
  defined as `Class::Member(`;
- `Suite.Name` is a TEST, TEST_F or TEST_P; `Suite.*` a suite;
- a snake_case name is a CMake target, a test, a CMake function or a name in
  the code; in a table's Library or Links column every name is a target;
- a name with two capitals (`TList`, `DrawHelp`) or a `kConstant`, and in a
  table's last column any name, is an identifier of the code; written
  "`Name` in `file`" (or "of `file`", "(`file`)"), in running text too, it
  is one of that file.
Words, keys, shell commands and texts in backticks have none of these shapes.
"""
import fnmatch
import os
import re
import sys

CODE_EXT = ('.h', '.cpp', '.c', '.js', '.mjs', '.html')
C_LIKE = ('.h', '.cpp', '.c', '.js', '.mjs')
BUILD_EXT = ('.cmake', '.sh', '.py', '.mjs', '.json')
PATH_EXT = ('.h', '.cpp', '.c', '.js', '.mjs', '.html', '.cmake', '.txt', '.sh', '.py', '.md',
            '.json', '.in', '.scd', '.png', '.wav', '.dat', '.replay', '.po', '.pot', '.xml',
            '.desktop', '.webmanifest', '.supp', '.yml', '.yaml')
# Columns whose every name is a CMake target.
TARGET_COLUMNS = ('library', 'links')
SKIP_DIRS = ('.git', 'node_modules', '__pycache__')


def strip_c_comments(text):
    """The text without // and /* */ comments; strings and the rest kept."""
    out = []
    i, n = 0, len(text)
    quote = None
    while i < n:
        c = text[i]
        if quote:
            out.append(c)
            if c == '\\' and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == quote or (c == '\n' and quote != '`'):
                quote = None
            i += 1
        elif c in '"\'`':
            quote = c
            out.append(c)
            i += 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def strip_hash_comments(text):
    return re.sub(r'#[^\n]*', '', text)


class Tree:
    def __init__(self, root):
        self.root = root
        self.paths = set()  # files and folders, relative, '/'-separated
        self.code = {}  # path -> text without comments
        self.build = {}  # build files: path -> text
        for dirpath, dirnames, filenames in os.walk(root):
            rel_dir = os.path.relpath(dirpath, root).replace(os.sep, '/')
            rel_dir = '' if rel_dir == '.' else rel_dir
            dirnames[:] = sorted(
                d for d in dirnames
                if d not in SKIP_DIRS and not (rel_dir == '' and d.startswith('build')))
            for d in dirnames:
                self.paths.add(f'{rel_dir}/{d}'.lstrip('/'))
            for f in filenames:
                rel = f'{rel_dir}/{f}'.lstrip('/')
                self.paths.add(rel)
                full = os.path.join(dirpath, f)
                if f == os.path.basename(__file__):
                    continue  # its own test names what does not exist
                if f.endswith(CODE_EXT):
                    text = read(full)
                    self.code[rel] = strip_c_comments(text) if f.endswith(C_LIKE) else text
                if f == 'CMakeLists.txt' or f.endswith(BUILD_EXT):
                    text = read(full)
                    if f == 'CMakeLists.txt' or f.endswith('.cmake'):
                        text = strip_hash_comments(text)
                    self.build[rel] = text
        self.top = {p for p in self.paths if '/' not in p}
        self.by_name = {}
        for p in self.paths:
            self.by_name.setdefault(p.rsplit('/', 1)[-1], []).append(p)
        self.identifiers = set()
        self.file_ids = {}
        for path, text in self.code.items():
            ids = set(re.findall(r'[A-Za-z_]\w*', text))
            self.file_ids[path] = ids
            self.identifiers |= ids
        self.all_text = '\n'.join(list(self.code.values()) + list(self.build.values()))
        self.qualified_calls = set(re.findall(r'\b(\w+::~?\w+)\s*\(', self.all_text))
        self.bodies = {}
        self._scan_tests()
        self._scan_cmake()

    def _scan_tests(self):
        self.tests = set()
        self.suites = set()
        pattern = re.compile(r'\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)')
        for path, text in self.code.items():
            if not path.endswith('.cpp'):
                continue
            for suite, name in pattern.findall(text):
                self.tests.add(f'{suite}.{name}')
                self.suites.add(suite)

    def _scan_cmake(self):
        self.targets = set()
        self.ctests = set()
        self.cmake_functions = set()
        cmake = {p: t for p, t in self.build.items() if p.endswith(('CMakeLists.txt', '.cmake'))}
        makes = r'add_executable|add_library|add_custom_target'
        wrappers = {}  # function -> [(argument index, suffix, is a test)]
        for text in cmake.values():
            for m in re.finditer(r'\b(?:function|macro)\s*\(\s*(\w+)([^)]*)\)(.*?)\bend(?:function|macro)\b',
                                 text, re.S | re.I):
                name, params, body = m.group(1), m.group(2).split(), m.group(3)
                self.cmake_functions.add(name)
                for kind, var, suffix in re.findall(
                        r'\b(' + makes + r'|add_test\s*\(\s*NAME)\s*\(?\s*\$\{(\w+)\}([\w\-]*)', body):
                    if var in params:
                        wrappers.setdefault(name, []).append(
                            (params.index(var), suffix, kind.startswith('add_test')))
        for text in cmake.values():
            self.targets.update(re.findall(r'\b(?:' + makes + r')\s*\(\s*([\w\-.]+)', text))
            self.ctests.update(re.findall(r'\badd_test\s*\(\s*NAME\s+([\w\-.]+)', text))
            for name, made in wrappers.items():
                for m in re.finditer(r'\b' + name + r'\s*\(([^)]*)\)', text):
                    args = m.group(1).split()
                    for index, suffix, is_test in made:
                        if index < len(args) and re.fullmatch(r'[\w\-.]+', args[index]):
                            (self.ctests if is_test else self.targets).add(args[index] + suffix)

    def exists(self, pattern):
        pattern = pattern.rstrip('/')
        if any(ch in pattern for ch in '*?['):
            return any(fnmatch.fnmatchcase(p, pattern) for p in self.paths)
        return pattern in self.paths

    def files_named(self, token):
        """The tree's files a path token stands for: the path, or a bare name anywhere."""
        token = token.rstrip('/')
        named = [token] if '/' in token and token in self.paths else self.by_name.get(token, [])
        # A folder stands for the files in it.
        return [p for p in self.paths if any(p == n or p.startswith(n + '/') for n in named)]

    def class_bodies(self, name):
        if name not in self.bodies:
            self.bodies[name] = self._class_bodies(name)
        return self.bodies[name]

    def _class_bodies(self, name):
        bodies = []
        head = re.compile(r'\b(?:class|struct|union|namespace)\s+' + re.escape(name) + r'\b[^;{()]*\{')
        for text in self.code.values():
            for m in head.finditer(text):
                depth, i = 1, m.end()
                while i < len(text) and depth:
                    depth += {'{': 1, '}': -1}.get(text[i], 0)
                    i += 1
                bodies.append(text[m.end():i])
        return bodies

    def member_exists(self, owner, member):
        if f'{owner}::{member}' in self.qualified_calls:
            return True
        return any(re.search(r'(?<![\w.])' + re.escape(member) + r'\b', body)
                   for body in self.class_bodies(owner))


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def is_path(token):
    if re.fullmatch(r'\.[\w.\-]+', token):
        return True  # `.clang-tidy`, or a name's ending such as `.desktop`
    if ' ' in token or '@' in token or '=' in token or token.startswith(('http', '-')):
        return False
    return '/' in token or token.lower().endswith(PATH_EXT)


def check_path(tree, token):
    if token.startswith(('/', '../', './')) or not token.strip('/.'):
        return mentioned_outside(tree, token)
    # `<x>` is a placeholder, and so is the N of `LevelN.dat`.
    pattern = re.sub(r'([a-z])N(\.\w+)$', r'\1*\2', re.sub(r'<[^>]*>', '*', token))
    first = pattern.split('/', 1)[0]
    if first.startswith('build') or first == '*':
        return None  # a build folder's or a placeholder's file
    if first in tree.top:
        return None if tree.exists(pattern) else 'no such file or folder'
    if '/' not in pattern.rstrip('/'):
        if token.startswith('.') and not tree.exists(pattern):
            return None  # a name's ending: `.desktop`
        if any(fnmatch.fnmatchcase(name, pattern.rstrip('/')) for name in tree.by_name):
            return None
    return mentioned_outside(tree, token)


def mentioned_outside(tree, token):
    """A path outside the tree (made by the build, or where a program looks) must be
    named by the code or the build."""
    bare = re.sub(r'<[^>]*>', '', token).strip('/').rsplit('/', 1)[-1]
    if not bare or bare in tree.all_text:
        return None
    return 'no such file, and neither the code nor the build names it'


def call_name(token):
    m = re.fullmatch(r'([A-Za-z_~][\w:.~]*)\s*\(.*\)', token, re.S)
    return m.group(1) if m else token


def check_name(tree, token, column, in_files):
    """None when the name exists, else why not; False when the token is no name."""
    name = call_name(token)
    if re.fullmatch(r'[A-Za-z_]\w*(::~?[A-Za-z_]\w*)+', name):
        owner, member = name.split('::')[-2:]
        if owner == 'std':
            return None
        if not tree.member_exists(owner, member.lstrip('~')):
            return f'no {member} in {owner}'
        return in_file(tree, member.lstrip('~'), in_files)
    if re.fullmatch(r'[A-Z]\w*\.(\*|[A-Z]\w*)', name):
        suite, test = name.split('.')
        if test == '*':
            return None if suite in tree.suites else 'no such test suite'
        return None if name in tree.tests else 'no such test'
    if re.fullmatch(r'[A-Z]\w*\*', name):
        prefix = name[:-1]
        return None if any(s.startswith(prefix) for s in tree.suites) else 'no test suite like it'
    if re.fullmatch(r'[A-Za-z_]\w*(\.[A-Za-z_]\w*)+', name):
        return check_identifier(tree, name.rsplit('.', 1)[1], in_files)
    if not re.fullmatch(r'[A-Za-z_][\w\-]*', name):
        return False
    if column in TARGET_COLUMNS:
        return None if name in tree.targets else 'no such CMake target'
    if re.fullmatch(r'[a-z][a-z0-9]*(_[a-z0-9]+)+', name):
        if name in tree.targets or name in tree.ctests or name in tree.cmake_functions:
            return None
        if name in tree.identifiers:
            return in_file(tree, name, in_files)
        return 'no such CMake target, test or name in the code'
    if '-' in name:
        return None if name in tree.targets or name in tree.ctests else False
    if not re.search(r'[a-z]', name):
        return False  # an environment or CMake variable, a key
    code_shaped = (re.fullmatch(r'[A-Z][a-z0-9]*[A-Z]\w*', name) or
                   re.fullmatch(r'[kg][A-Z]\w*', name))
    if code_shaped or column == 'last':
        if code_shaped or name in tree.identifiers or re.search(r'[a-z][A-Z]', name):
            return check_identifier(tree, name, in_files)
        return False
    return False


def check_identifier(tree, name, in_files):
    if name not in tree.identifiers:
        return 'no such name in the code'
    return in_file(tree, name, in_files)


def in_file(tree, name, in_files):
    if not in_files:
        return None
    files = [f for token in in_files for f in tree.files_named(token)]
    if not files:
        return None  # the path is reported on its own
    if any(name in tree.file_ids.get(f, ()) for f in files):
        return None
    return f'not in {", ".join(in_files)}'


SPAN = re.compile(r'`([^`]+)`')
JOINED = re.compile(r'\s*(,|,?\s*and|,?\s*or)?\s*')
PAIRS = re.compile(r'\s+(in|of)\s+|\s*\(\s*')


def spans(text):
    """The backticked tokens of a text, each with the files it is said to be in."""
    result = []
    for clause in text.split(';'):
        tokens = [(m.group(1), m.start(), m.end()) for m in SPAN.finditer(clause)]
        pending, last_end = [], 0
        for token, start, end in tokens:
            gap = clause[last_end:start]
            if is_path(token):
                said = PAIRS.fullmatch(gap)
                if pending and said:
                    # "A, B in `f`": both are in f; "A, B (`f`)": only B is.
                    for entry in pending if said.group(1) else pending[-1:]:
                        entry[1].append(token)
                pending = []
                result.append([token, []])
            else:
                if not JOINED.fullmatch(gap):
                    pending = []
                entry = [token, []]
                pending.append(entry)
                result.append(entry)
            last_end = end
    return result


def cells(line):
    line = line.strip()
    if not line.startswith('|'):
        return None
    parts, current, in_code = [], '', False
    for ch in line.strip('|'):
        if ch == '`':
            in_code = not in_code
        if ch == '|' and not in_code:
            parts.append(current.strip())
            current = ''
        else:
            current += ch
    parts.append(current.strip())
    return parts


def check_document(tree, path, text):
    problems = []
    header = None
    for number, line in enumerate(text.splitlines(), 1):
        row = cells(line)
        if row is None:
            header = None
            units = [(line, 'prose')]
        elif header is None:
            header = [h.lower() for h in row]
            continue
        elif all(re.fullmatch(r':?-+:?', c) for c in row):
            continue
        else:
            units = []
            for i, cell in enumerate(row):
                title = header[i] if i < len(header) else ''
                column = title if title in TARGET_COLUMNS else ('last' if i == len(row) - 1 and i else
                                                              'table')
                units.append((cell, column))
        for unit, column in units:
            for token, in_files in spans(unit):
                if ' ' in token:
                    # A command: the tree's files it runs.
                    why = None
                    for word in token.split():
                        if '/' in word and word.split('/', 1)[0] in tree.top:
                            why = why or check_path(tree, word)
                elif is_path(token):
                    why = check_path(tree, token)
                elif (column == 'prose' and not in_files and
                      not re.search(r'::|^[A-Z]\w*\.(\*|[A-Z])', token)):
                    continue  # in running text a name is said to be in a file, or unmistakable
                else:
                    why = check_name(tree, token, column, in_files)
                if why:
                    problems.append(f'{path}:{number}: `{token}`: {why}')
    return problems


def documents(root):
    """HACKING.md and the topic files under docs/ it links."""
    first = os.path.join(root, 'docs', 'HACKING.md')
    found = [first]
    for link in re.findall(r'\]\(([\w\-]+\.md)(?:#[\w\-]*)?\)', read(first)):
        linked = os.path.join(root, 'docs', link)
        if os.path.isfile(linked) and linked not in found:
            found.append(linked)
    return found


# Every shape of a name that does not exist must be reported, and names that do, or
# that are no names, must not: each row says how many of its names are missing. Run
# before the documents, so that the check cannot quietly pass everything.
SELF_TEST = """| Missing | File and function |
| --- | --- |
| 3 | `TGame::NoSuchStepAtAll`; `NoSuchHelperAtAll` in `game/help.cpp`; `no/such_file.cpp` |
| 3 | `FlowTest.NoSuchTestAtAll`; `no_such_target_at_all`; `kNoSuchConstantAtAll` |
| 3 | `DrawHelp` in `core/stream.cpp`; `missing_file_at_all.h`; `tools/no_such_tool.sh --help` |
| 2 | `TCanvas::kNoSuchSize`; `ScaledWindow.NoSuchCase`; `Level/Level<N>.dat` |
| 0 | `TGame::Step`; `DrawHelp` in `game/help.cpp`; `rules::kLastLevel`; `Enter`, `F1`, `make test` |
| 0 | `catalogues`, `game_tests`, `package_docs`; `FlowTest.ClearALevelWithOneVolley`; `sfx/<name>.wav` |
| 0 | `TGame::TGame`, `TCanvas::kWidth`; `writeBack` in `platform/web/page/storage.mjs`; `View.*` |
"""


def self_test(tree):
    """The rows whose count of problems is not what they say."""
    found = check_document(tree, 'self-test', SELF_TEST)
    wrong = []
    for number, line in enumerate(SELF_TEST.splitlines()[2:], 3):
        said = [p for p in found if p.startswith(f'self-test:{number}:')]
        if len(said) != int(cells(line)[0]):
            wrong.append(f'{line}\n    found: {said}')
    return wrong


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    tree = Tree(os.path.abspath(root))
    wrong = self_test(tree)
    if wrong:
        print('check_names.py: its own test failed:', *wrong, sep='\n  ')
        return 2
    problems = []
    for path in documents(tree.root):
        problems += check_document(tree, os.path.relpath(path, tree.root), read(path))
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} names in the guide that the tree does not hold')
        return 1
    print('every name the guide gives exists')
    return 0


if __name__ == '__main__':
    sys.exit(main())
