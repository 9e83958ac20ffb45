"""Typing at once is never lost: keys typed the moment a click or a key starts something reach the field
the user meant, at a person's pace (40 and 120 ms a key), on a fresh install.

- Cadastro › Produtos: Alt+I ("Inserir") and the name at once: every letter is in "Descrição". The
  product is completed and saved, the install's first.
- "Inserir" pressed and the name typed at once, at 40 and at 120 ms a key: the question about reusing
  the last product comes up meanwhile. The keys answer nothing (a space among them would press its "Não"):
  the question waits for the user, and once it is answered the whole name is in "Descrição".
- Movimento › Pedido: "Inserir" and the recipient's code typed at once, then Tab: the code is in the
  order's first field and the recipient's name beside it.
- Relatório › Títulos a Receber: the client's code typed in its filter and Tab, as Enter would take it:
  the client's name shows beside the code.
"""
import re
import time

import principal as p
import robo as r

NOME = "SABAO EM PO"


def digita(robo, texto, ms):
    """Typed as a person types, `ms` a key, the keys going wherever the program sends them."""
    robo._x("type", "--delay", str(ms), "--", texto)


def tecla_e_digita(robo, tecla, texto, ms):
    """A key (Alt+I) and the text right after it, with no pause between them: one run of X events, as a
    person types the name the moment the key is down."""
    robo._x("key", tecla, "type", "--delay", str(ms), "--", texto)


def clica_e_digita(robo, botao, texto, ms):
    """A press on the button and the text right after it, with no pause between them: the mouse on the
    button's middle, as robo.clica presses, and the keys in the same run of X events."""
    robo.revela(botao)
    x, y = robo.centro(botao)
    robo._x("mousemove", "--sync", str(x), str(y), "click", "1", "type", "--delay", str(ms), "--", texto)


def le(robo, nome, esperado, onde, prazo=10):
    """The editor named so reads `esperado` once the keys have arrived."""
    p.le_texto(robo, nome, esperado, onde, prazo=prazo)


def produto_por_alt_i(robo, principal):
    with robo.passo("Cadastro › Produtos"):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos", inserir=False)
    with robo.passo("Alt+I e o nome digitado em seguida"):
        tecla_e_digita(robo, "alt+i", NOME, 40)
        le(robo, "Descrição", NOME, produtos)
    # The rest of the product as the main road types it, saved: the install's first product.
    p.produto_digitado(robo, produtos)
    with robo.passo("o primeiro produto salvo"):
        p.salva(robo, produtos, "Produtos")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    return produtos


def cancela(robo, registro):
    """Cancelar over the new record, and the question that follows answered "Sim"."""
    antes = robo.janelas()
    robo.clica("Cancelar", "push button", registro)
    p.responde(robo, antes, "Deseja cancelar a operação?", "Sim")
    robo.espera("Inserir", "push button", registro)


def nome_durante_a_pergunta(robo, produtos, ms):
    with robo.passo("Inserir e o nome digitado em seguida, %d ms por tecla" % ms):
        antes = robo.janelas()
        clica_e_digita(robo, robo.espera("Inserir", "push button", produtos, habilitado=True), NOME, ms)
        # The question came while the name was typed: the keys left it unanswered.
        fim = time.monotonic() + 20
        while True:
            perguntas = [m for m in p.mensagens(robo, antes)
                         if robo.acha("Deseja reaproveitar dados do último produto cadastrado?", "label", m)]
            if perguntas:
                break
            if time.monotonic() > fim:
                raise r.Falha("a pergunta sobre o último produto não ficou na tela: as teclas a responderam, ou "
                              "ela não veio (Descrição: %r)" % robo.texto(robo.espera("Descrição", "text", produtos)))
            time.sleep(0.2)
        robo.foto_do_passo()
        robo.clica("Não", "push button", perguntas[-1])
        robo.espera_sumir(perguntas[-1])
        le(robo, "Descrição", NOME, produtos)
    cancela(robo, produtos)


def pedido_digitado_em_seguida(robo, principal):
    with robo.passo("Movimento › Pedido"):
        pedidos = p.abre(robo, principal, "Movimento", "Pedido", inserir=False)
    with robo.passo("Inserir e o código do destinatário digitado em seguida"):
        # The client saved above is the install's first person: code 1.
        clica_e_digita(robo, robo.espera("Inserir", "push button", pedidos, habilitado=True), "1", 40)
        robo.tecla("Tab")
        le(robo, "Destinatário", "1", pedidos)
        p.espera_texto(robo, "CLIENTE ROBO LTDA", pedidos)
    cancela(robo, pedidos)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)


def codigo_e_tab_no_relatorio(robo, principal):
    with robo.passo("Relatório › Títulos a Receber"):
        robo.clica("Relatório", "page tab", principal)
        voltar = robo.acha("Voltar", "push button", principal)
        if voltar is not None:
            robo.clica(voltar)
        robo.espera("Conta", "check box", principal)
        robo.clica("Títulos a Receber", "push button", principal)
        robo.espera("Confirmar", "push button", principal, habilitado=True)
    with robo.passo("o código do cliente e Tab no filtro"):
        robo.clica("Filtra Cliente", "check box", principal)
        codigo = robo.foca(robo.espera("Filtra Cliente", "text", principal, habilitado=True))
        robo.tecla("ctrl+a", "BackSpace")
        digita(robo, "1", 40)
        robo.tecla("Tab")
        le(robo, "Filtra Cliente (descrição)", "CLIENTE ROBO LTDA", principal)
        le(robo, "Filtra Cliente", "1", principal)
        if robo.estado(codigo, robo.a.STATE_FOCUSED):
            raise r.Falha("o Tab não deixou o código do cliente")


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.grupo(robo, principal)
    produtos = produto_por_alt_i(robo, principal)
    for ms in (40, 120):
        nome_durante_a_pergunta(robo, produtos, ms)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)
    p.cliente(robo, principal)
    pedido_digitado_em_seguida(robo, principal)
    codigo_e_tab_no_relatorio(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)
