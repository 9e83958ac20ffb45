"""What the checks over the C++ sources share: the text of a source without its comments."""


def without_comments(text):
    # Comments go (their line breaks stay, so lines keep their numbers); string literals stay whole.
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            k = text.find('(', i)
            fim = ')' + text[i + 2:k] + '"'
            j = text.find(fim, k)
            j = n if j < 0 else j + len(fim)
            out.append(text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def program_sources(root, skip_dirs=('.git', 'node_modules')):
    """(path under root, text without comments) of each *.h and *.cpp of the program under root: build trees
    (a folder named build* or holding a CMakeCache.txt), test code (a path with a tests/ folder) and the
    stand-ins of outside services (standins/) left out; sorted."""
    import os
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if d not in skip_dirs and not d.startswith('build') and
                         not os.path.exists(os.path.join(folder, d, 'CMakeCache.txt')))
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            rel = os.path.normpath(os.path.join(rel_folder, name)).replace(os.sep, '/')
            parts = rel.split('/')
            if 'tests' in parts[:-1] or parts[0] == 'standins':
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as source:
                yield rel, without_comments(source.read())
