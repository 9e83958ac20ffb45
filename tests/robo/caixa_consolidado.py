"""The cash closing consolidated on a fresh install, through the windows only: the shift the point of sale
leaves on the development company (scripts/run's QUORVANE_DEMO=1 writes it: cards, a cheque, a note, a
digital-wallet receipt, two transfers, a withdrawal, a supply, an expense, a customer credit used); the cash
account and the cost centre registered; Financeiro › "Fechamento de Caixa": the shift opened, the cash tab's
accounts chosen; "Consolidar" refused while a register lacks its accounts, each refusal naming its tab; the
accounts of the wallet receipt, of the transfers and of the expense chosen in their cells, the list a cell
opened by a double click or from the keyboard (F2) dropped at once and its item found by typing its first
letters; the cash account registered from its empty list, which offers to; "Consolidar" closing it; the shift's money in the cash
account's movement.

The expected values come from what the point of sale left (the seeded shift: R$ 20,00 in the wallet, the
transfers of R$ 40,00 and R$ 60,00, the expense of R$ 10,00), not from the program's answers.
"""
import os
import re
import time

import caixa as cx
import principal as p
import robo as r


def tabela_da_aba(robo, janela, aba):
    robo.clica(aba, "page tab", janela)
    fim = time.monotonic() + 20
    while True:
        tabelas = robo.todos(janela, "table")
        if tabelas:
            return tabelas[0]
        if time.monotonic() > fim:
            raise r.Falha("a aba %r não mostra a sua grade" % aba)
        time.sleep(0.2)


def coluna(robo, tabela, nome):
    t = tabela.queryTable()
    for c in range(t.nColumns):
        cabeca = t.getColumnHeader(c)
        if cabeca is not None and robo.nome_de(cabeca) == nome:
            return c
    raise r.Falha("a grade não tem a coluna %r" % nome)


def celula(tabela, linha, col):
    return tabela.queryTable().getAccessibleAt(linha, col)


def escolhe_na_celula(robo, tabela, linha, nome_coluna, inicio, item, duplo=False):
    """The row's cell of `nome_coluna` opened, by a double click or by F2 after a click, its list dropped at
    once, the item's first letters `inicio` typed (the list goes to the first item they begin), Enter
    picking it and Enter again ending the cell's editing; the cell then shows the item. The list in the
    cell is an editor the desktop does not list under the table: it is read through the cell."""
    alvo = celula(tabela, linha, coluna(robo, tabela, nome_coluna))
    if duplo:
        robo.clica(alvo, duplo=True)
    else:
        robo.clica(alvo)
        robo.tecla("F2")
    time.sleep(0.8)
    robo.escreve(inicio)
    robo.tecla("Return")
    time.sleep(0.3)
    robo.tecla("Return")
    fim = time.monotonic() + 20
    while not item.fullmatch(robo.nome_de(alvo)):
        if time.monotonic() > fim:
            raise r.Falha("a célula %r mostra %r depois de %r" % (nome_coluna, robo.nome_de(alvo), inicio))
        time.sleep(0.2)


def inclui_pela_lista(robo, janela, legenda, descricao, titulo):
    """The empty list beside `legenda` clicked: it asks to register a row, its register opens on a new one
    (told by `titulo`), the description typed and saved; back in the window the list holds it, chosen."""
    antes = robo.janelas()
    robo.clica(robo.ao_lado(legenda, "combo box", janela))
    p.responde(robo, antes, "Esta lista está vazia: nada foi cadastrado nela ainda. Deseja incluir um cadastro agora?",
               "Sim", prazo=30)
    cadastro = robo.espera_janela_nova(antes, prazo=30)
    if robo.nome_de(cadastro) != titulo:
        raise r.Falha("a lista de %s abriu %r, não %r" % (legenda, robo.nome_de(cadastro), titulo))
    robo.espera("Salvar", "push button", cadastro, prazo=30)
    robo.preenche("Descrição", descricao, "text", cadastro)
    robo.clica("Salvar", "push button", cadastro)
    p.ate_que(robo, antes, lambda: not robo.visivel(cadastro), "Salvar", "o cadastro não voltou à lista")
    caixa = robo.ao_lado(legenda, "combo box", janela)
    fim = time.monotonic() + 20
    while descricao not in robo.nome_de(caixa) and descricao not in robo.texto(caixa):
        if time.monotonic() > fim:
            raise r.Falha("a lista de %s não mostra %r: %r" % (legenda, descricao, robo.nome_de(caixa)))
        time.sleep(0.2)


def consolidar_recusado(robo, janela, motivo, aba):
    antes = robo.janelas()
    robo.clica("Consolidar", "push button", janela)
    p.responde(robo, antes, r"(?s)%s.*O campo fica na aba \"%s\"" % (motivo, re.escape(aba)), "OK", prazo=30)


def fechamento_consolidado(robo, principal):
    with robo.passo("Financeiro › Fechamento de Caixa"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Fechamento de Caixa", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Fechamento de Caixa":
            raise r.Falha("Fechamento de Caixa abriu %r" % robo.nome_de(janela))
        cx.abre_turno(robo, janela)
    with robo.passo("a conta do recebimento em dinheiro, incluída pela sua lista vazia"):
        robo.clica("Dinheiro", "page tab", janela)
        # A fresh install holds no account: the empty list offers to register one, which it then holds.
        inclui_pela_lista(robo, janela, "Conta Recebimento", "CAIXA LOJA", "Cadastro Contas")
    with robo.passo("as contas do recebimento em dinheiro"):
        robo.escolhe("Plano de Contas", re.compile(r".*VENDAS EM DINHEIRO.*"), janela)
        robo.escolhe("Centro de Custo", re.compile(r".*VENDAS.*"), janela)
    with robo.passo("Consolidar pede as contas da carteira digital"):
        consolidar_recusado(robo, janela, "centro de custo dos recebimentos carteira digitais", "Carteiras Digitais")
    with robo.passo("as contas do recebimento da carteira digital, na sua grade"):
        tabela = tabela_da_aba(robo, janela, "Carteiras Digitais")
        robo.espera("R$ 20,00", "table cell", tabela)
        escolhe_na_celula(robo, tabela, 0, "Plano de Contas", "VENDAS EM CA", re.compile(r"VENDAS EM CARTÃO"),
                          duplo=True)
        escolhe_na_celula(robo, tabela, 0, "Centro de Custo", "VENDAS", re.compile(r"VENDAS"), duplo=True)
    with robo.passo("Consolidar pede as contas das transferências"):
        consolidar_recusado(robo, janela, "Transferência Bancária", "Transf. Bancária")
    with robo.passo("as contas das transferências, na sua grade"):
        tabela = tabela_da_aba(robo, janela, "Transf. Bancária")
        robo.espera("R$ 60,00", "table cell", tabela)
        for linha in range(2):
            escolhe_na_celula(robo, tabela, linha, "Plano de Contas", "VENDAS EM DI", re.compile(r"VENDAS EM DINHEIRO"))
            escolhe_na_celula(robo, tabela, linha, "Centro de Custo", "VENDAS", re.compile(r"VENDAS"))
            escolhe_na_celula(robo, tabela, linha, "Conta Recebimento", "CAIXA L", re.compile(r"CAIXA LOJA"))
    with robo.passo("Consolidar pede as contas da despesa"):
        consolidar_recusado(robo, janela, "das despesas", "Despesa")
    with robo.passo("as contas da despesa, na sua grade"):
        tabela = tabela_da_aba(robo, janela, "Despesa")
        robo.espera("R$ 10,00", "table cell", tabela)
        escolhe_na_celula(robo, tabela, 0, "Plano de Contas", "COMISS", re.compile(r"COMISSÕES"))
        escolhe_na_celula(robo, tabela, 0, "Centro de Custo", "VENDAS", re.compile(r"VENDAS"))
        escolhe_na_celula(robo, tabela, 0, "Conta", "CAIXA L", re.compile(r"CAIXA LOJA"))
    with robo.passo("Consolidar"):
        antes = robo.janelas()
        robo.clica("Consolidar", "push button", janela)
        p.responde(robo, antes, "Deseja realmente consolidar o caixa?", "Sim")
        p.responde(robo, antes, r"(?s)Caixa consolidado com sucesso!.*lançados nas contas", "OK", prazo=60)
        p.ate_que(robo, antes, lambda: robo.acha("Alterar", "push button", janela) is not None, "Consolidar",
                  "a janela não voltou à lista depois de Consolidar", prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    # The account is registered where the closing asks for it; the cost centre in its own register.
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    fechamento_consolidado(robo, principal)
    movimentos_do_turno(robo, principal)


def movimentos_do_turno(robo, principal):
    """Financeiro › Movimento de Contas: the two transfers the point of sale took, R$ 40,00 and R$ 60,00, each a
    movement of the cash account chosen for them."""
    with robo.passo("Financeiro › Movimento de Contas"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Movimento de Contas", "push button", principal)
        movimentos = robo.espera_janela_nova(antes)
        for valor in ("40,00", "60,00"):
            robo.espera(re.compile(r"VALOR TRANSFERÊNCIA PIX-\d+-\d.*"), "table cell", movimentos, prazo=30)
            robo.espera(re.compile(r"(R\$ )?" + valor), "table cell", movimentos, prazo=30)
        robo.espera("Conta: CAIXA LOJA", "label", movimentos)
    robo.tecla("Escape")
    robo.espera_sumir(movimentos)


if __name__ == "__main__":
    # The point of sale's demo shifts, written by scripts/run.
    os.environ["QUORVANE_DEMO"] = "1"
    r.principal(caminho)
