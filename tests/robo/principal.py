"""The main road, from the login on an empty install, through the windows only. Walked so far: the
first customer, typed with its address and taxpayer kind and saved to the register's list.

Each step is what a new user does with the captions on the screen; what the program says back is
read as the user reads it (a message is a fault unless the step expects it).
"""
import re
import time

import robo as r


def mensagens(robo, antes):
    return [j for j in robo.janelas() if not any(j == a for a in antes) and robo.papel(j) in ("alert", "dialog")]


def salva(robo, janela, o_que):
    """Salvar, as the user presses it: no message may come back, and the window leaves the edit mode."""
    antes = robo.janelas()
    robo.clica("Salvar", "push button", janela)
    fim = time.monotonic() + 30
    while time.monotonic() < fim:
        m = mensagens(robo, antes)
        if m:
            robo.foto(o_que + " mensagem")
            raise r.Falha("%s: Salvar respondeu: %s" % (o_que, robo.arvore(m[-1]).replace("\n", " ")))
        if robo.acha("Inserir", "push button", janela) is not None:
            return
        time.sleep(0.3)
    raise r.Falha("%s: Salvar não voltou à lista" % o_que)


def cliente(robo, principal):
    with robo.passo("Cadastro › Pessoas"):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pessoas", "push button", principal)
        pessoas = robo.espera_janela_nova(antes)
        robo.clica("Inserir", "push button", pessoas)
        robo.espera("Salvar", "push button", pessoas)
    with robo.passo("o cliente digitado"):
        robo.preenche("Nome", "CLIENTE ROBO LTDA", "text", pessoas)
        robo.clica("Cliente", "check box", pessoas)
        # CNPJ 11.444.777/0001-61: its check digits follow the Receita Federal's modulo-11 rule.
        robo.preenche("CNPJ", "11444777000161", "text", pessoas)
        robo.preenche("Razão Social", "CLIENTE ROBO LTDA", "text", pessoas)
        robo.preenche("Logradouro", "AVENIDA PAULISTA", "text", pessoas)
        robo.preenche("Número", "1000", "text", pessoas)
        robo.preenche("Bairro", "BELA VISTA", "text", pessoas)
        # São Paulo's municipality code in the IBGE table; its CEP range starts at 01000-000.
        robo.preenche("Cód. Município", "3550308", "text", pessoas)
        robo.tecla("Tab")
        robo.preenche("CEP", "01310100", "text", pessoas)
        robo.tecla("Tab")
        # The kind of taxpayer lies below the page's fold at 1024x640: reached with Tab as a user reaches
        # it, which scrolls the page to it.
        robo.foca("Razão Social", "text", pessoas)
        lista = robo.espera("Tipo de contribuinte", "combo box", pessoas)
        for _ in range(8):
            if robo.estado(lista, robo.a.STATE_FOCUSED):
                break
            robo.tecla("Tab")
        robo.tecla("alt+Down")
        robo.clica(robo.espera(re.compile(r".*[Nn]ão [Cc]ontribuinte.*"), "list item", prazo=20))
    with robo.passo("o cliente salvo"):
        salva(robo, pessoas, "Pessoas")
        robo.espera("CLIENTE ROBO LTDA", "table cell", pessoas, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(pessoas)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    cliente(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)
