"""The cash road, from the login on an install whose point of sale closed a shift of one sale in cash
(scripts/run's QUORVANE_PDV_SAT=1 writes what the point-of-sale program leaves: the shift and its CF-e
SAT sale), through the windows only: the cash account and the cost centre; Financeiro › "Fechamento de
Caixa": the shift found, its cash counted and saved with "Salvar" (the conference kept, the shift still
to be closed, as the window says), opened again with its count kept, the accounts of the cash receipt
given and "Consolidar" closing it; the shift's money in the cash account's movement.

The expected values: the shift's cash is its one sale's total, the CF-e's vCFe (read from the SAT
device stand-in's file); a count equal to it leaves no difference; the consolidation posts that cash.
"""
import os
import re
import time

import principal as p
import robo as r
import sat as s


def abre_turno(robo, janela):
    """The point of sale's shift, still to confer, opened with Alterar."""
    robo.clica(robo.espera("PDV 01", "table cell", janela, prazo=30))
    robo.espera("NÃO", "table cell", janela)
    robo.clica("Alterar", "push button", janela)
    robo.espera("Consolidar", "push button", janela, habilitado=True, prazo=30)


def diferenca_zero(robo, janela):
    diferenca = robo.espera("Diferença (1-2)", "panel", janela)
    fim = time.monotonic() + 20
    while [robo.nome_de(o) for o in robo.todos(diferenca, "label")][-1] != "0,00":
        if time.monotonic() > fim:
            raise r.Falha("a diferença do caixa não zerou: %r" % [robo.nome_de(o) for o in robo.todos(diferenca, "label")])
        time.sleep(0.2)


def fechamento_de_caixa(robo, principal, cfe):
    dinheiro = s.real(cfe["vCFe"])
    with robo.passo("Financeiro › Fechamento de Caixa"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Fechamento de Caixa", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Fechamento de Caixa":
            raise r.Falha("Fechamento de Caixa abriu %r" % robo.nome_de(janela))
        abre_turno(robo, janela)
        # What the shift holds in cash is the sale's total: the CF-e paid in cash, no withdrawal.
        apurado = robo.espera("Apurado (2)", "panel", janela)
        valores = [robo.nome_de(o) for o in robo.todos(apurado, "label")]
        if valores[:2] != ["Espécie", dinheiro]:
            raise r.Falha("o apurado em espécie não é o total do CF-e (%s): %r" % (dinheiro, valores[:2]))
    with robo.passo("o dinheiro contado e salvo"):
        conferencia = robo.espera("Conferência (1)", "panel", janela)
        robo.preenche("Dinheiro", dinheiro, "text", conferencia)
        robo.tecla("Tab")
        diferenca_zero(robo, janela)
        antes = robo.janelas()
        robo.clica("Salvar", "push button", janela)
        # Salvar keeps the count and says the shift is still to be closed.
        p.responde(robo, antes, r"(?s)Conferência do caixa gravada\..*O caixa continua aberto.*Consolidar", "OK",
                   prazo=30)
        p.ate_que(robo, antes, lambda: robo.acha("Alterar", "push button", janela) is not None, "Salvar",
                  "a janela não voltou à lista depois de Salvar", prazo=30)
        # Still to confer: the shift stays in the list.
        robo.espera("PDV 01", "table cell", janela, prazo=30)
        robo.espera("NÃO", "table cell", janela)
    with robo.passo("o turno aberto outra vez, com a contagem"):
        abre_turno(robo, janela)
        conferencia = robo.espera("Conferência (1)", "panel", janela)
        p.le_texto(robo, "Dinheiro", dinheiro, conferencia)
        diferenca_zero(robo, janela)
    with robo.passo("as contas do recebimento em dinheiro"):
        robo.clica("Dinheiro", "page tab", janela)
        robo.escolhe("Conta Recebimento", re.compile(r".*CAIXA LOJA.*"), janela)
        robo.escolhe("Plano de Contas", re.compile(r".*VENDAS EM DINHEIRO.*"), janela)
        robo.escolhe("Centro de Custo", re.compile(r".*VENDAS.*"), janela)
        robo.espera("R$ " + dinheiro, "label", janela)
    with robo.passo("Consolidar"):
        antes = robo.janelas()
        robo.clica("Consolidar", "push button", janela)
        p.responde(robo, antes, "Deseja realmente consolidar o caixa?", "Sim")
        p.responde(robo, antes, r"(?s)Caixa consolidado com sucesso!.*lançados nas contas", "OK", prazo=60)
        # Consolidated as the window's save: back on the list, the shift conferred.
        p.ate_que(robo, antes, lambda: robo.acha("Alterar", "push button", janela) is not None, "Consolidar",
                  "a janela não voltou à lista depois de Consolidar", prazo=30)
        # The list holds the shifts still to confer: the shift has left it.
        fim = time.monotonic() + 30
        while robo.acha("PDV 01", "table cell", janela) is not None:
            if time.monotonic() > fim:
                raise r.Falha("o turno consolidado continua na lista dos turnos a conferir")
            time.sleep(0.3)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    cfe = s.cfe_do_dispositivo()
    p.cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    fechamento_de_caixa(robo, principal, cfe)
    # The shift's cash posted to the cash account, its only movement.
    p.movimento_de_contas(robo, principal, re.compile(r".*PDV:PDV 01 - TURNO:1.*"), s.real(cfe["vCFe"]), "CAIXA LOJA")


if __name__ == "__main__":
    # The point of sale's shift and its SAT sale, written by scripts/run.
    os.environ["QUORVANE_PDV_SAT"] = "1"
    r.principal(caminho)
