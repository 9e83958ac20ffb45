"""A planted road: a module used with no import, a helper's name mistyped; beside them, names the
module binds every way Python binds them, which pass."""
import os
from datetime import date as dia


class Janela:
    campos = []


def passo(robo, *resto, **opcoes):
    global ultimo
    ultimo = robo
    for i, nome in enumerate(resto):
        try:
            os.path.join(nome, str(i))
        except OSError as erro:
            print(erro, dia.today())
    alvo = re.compile("x")
    total = [c for c in Janela.campos if c]
    return pasos(total, opcoes, alvo)
