"""The consumption-tax reform's road (Lei Complementar 214/2025), on a fresh install through the windows
only: the development company moved to the normal regime (Lucro Presumido, CRT 3, which carries the IBS
and the CBS on every note since 2026); the product registered with its taxes and, on its tab
"IBS/CBS/IS", the CST 000 and the classification 000001 picked from the shipped tables; the order of
1,5 kg to the customer of another state billed, its NF-e made, sent to the local authority and
authorised; and its DANFE read back from the PDF: the reform's row of "CÁLCULO DO IMPOSTO" with the base
of the IBS and the CBS, each part's value and the total with them.

The expected figures are the published rules over the figures the DANFE prints: the CBS is the base at
the year's rate (the development install's 8.8 %, of no act: scripts/run loads it as an act's would be),
the IBS of the state and of the municipality each the base at 0.05 % (art. 344), each rounded to the
cent; the total with the taxes is the note's total plus the three (vNFTot).
"""
import os
import re
import subprocess
from decimal import ROUND_HALF_UP, Decimal

import cadastros
import leia_me
import principal as p
import robo as r


def regime_normal(robo, janela):
    """The company's tax regime, on Utilitários › Empresa: Lucro Presumido."""
    robo.escolhe("Tipo Tributação", "LUCRO PRESUMIDO", janela)


def produto(robo, principal, barras=None):
    """The road's product of the normal regime: its CST 00 in place of the Simples' CSOSN, and on the tab
    IBS/CBS/IS the reform's codes, chosen in their lists; with `barras`, its EAN-13 barcode too (a
    supplier's note names it)."""
    with robo.passo("Cadastro › Produtos"):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos")
        robo.espera("Salvar", "push button", produtos)
    with robo.passo("o produto digitado"):
        robo.preenche("Descrição", "CAFE TORRADO ROBO", "text", produtos)
        robo.preenche("Grupo", "1", "text", produtos)
        robo.tecla("Return")
        p.le_texto(robo, "Descrição do grupo", "BEBIDAS", produtos)
        robo.escolhe("Un. Entrada", re.compile("KG"), produtos)
        robo.escolhe("Un. Saída", re.compile("KG"), produtos)
        robo.preenche("Custo", "800", "text", produtos)
        robo.preenche("Preço Venda", "1.234,56", "text", produtos)
        robo.tecla("Tab")
        if barras:
            robo.preenche("Cód. Barras", barras, "text", produtos)
            robo.tecla("Tab")
    with robo.passo("os dados contábeis do produto"):
        robo.clica("Contábeis", "page tab", produtos)
        robo.preenche("NCM", "09012100", "text", produtos)
        antes = robo.janelas()
        robo.tecla("Tab")
        # The NCM of roasted coffee has several CESTs in the shipped table: the window offers them, and
        # the user picks the ground coffee's of up to 2 kg (CEST 17.096.00).
        cest = robo.espera_janela_nova(antes, prazo=30)
        robo.clica(robo.espera("1709600", "table cell", cest, prazo=30))
        robo.clica("Confirmar", "push button", cest)
        robo.espera_sumir(cest)
        robo.escolhe("CFOP Entrada", re.compile(r"1\.102.*"), produtos)
        robo.escolhe("CFOP Saída", re.compile(r"5\.102.*"), produtos)
        robo.escolhe("Origem Entrada", "0 - NACIONAL", produtos)
        robo.escolhe("Origem Saída", "0 - NACIONAL", produtos)
        robo.escolhe("CST Entrada", "TRIBUTADA INTEGRALMENTE", produtos)
        robo.escolhe("CST Saída", "TRIBUTADA INTEGRALMENTE", produtos)
        robo.preenche("Aliq. ICMS", "18,00", "text", produtos)
        robo.tecla("Tab")
        # CST 00 reduces no base: the reduction is 0, which the normal regime asks to be said.
        robo.preenche("% Red. Base Cálculo", "0,00", "text", produtos)
        robo.tecla("Tab")
        robo.escolhe("CST PIS Saída", "OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA", produtos)
        robo.escolhe("CST COFINS Saída", "OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA", produtos)
    with robo.passo("o IBS e a CBS do produto"):
        robo.clica("IBS/CBS/IS", "page tab", produtos)
        robo.escolhe("CST IBS/CBS", re.compile(r"000 - .*"), produtos)
        robo.escolhe("Classificação", re.compile(r"000001 - .*"), produtos)
    with robo.passo("o produto salvo"):
        p.salva(robo, produtos, "Produtos")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def reais(texto):
    return Decimal(texto.replace(".", "").replace(",", "."))


def centavo(valor):
    return valor.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def danfe_da_reforma(robo, nota, protocolo):
    """The DANFE of the authorised note (the main road's checks), then its reform's row by the rules."""
    p.danfe_pdf(robo, nota, protocolo)
    with robo.passo("o IBS e a CBS no DANFE"):
        pasta = os.path.join(robo.inst.raiz, "DFe", "NFe", "PDF")
        arquivo = [f for f in os.listdir(pasta) if f.endswith(".pdf")][0]
        texto = subprocess.run(["pdftotext", "-layout", os.path.join(pasta, arquivo), "-"],
                               capture_output=True, text=True, check=True).stdout
        linhas = texto.splitlines()
        titulos = next((i for i, l in enumerate(linhas) if "BASE CÁLC. IBS/CBS" in l), None)
        if titulos is None:
            raise r.Falha("o DANFE não traz a linha do IBS e da CBS no cálculo do imposto")
        valores = re.findall(r"\d{1,3}(?:\.\d{3})*,\d{2}", " ".join(linhas[titulos + 1:titulos + 3]))
        if len(valores) < 6:
            raise r.Falha("a linha do IBS e da CBS traz %r" % valores)
        base, uf, mun, cbs, seletivo, total = (reais(v) for v in valores[:6])
        nota_total = reais("1.851,84")
        esperado = {"IBS UF": centavo(base * Decimal("0.0005")), "IBS Mun.": centavo(base * Decimal("0.0005")),
                    "CBS": centavo(base * Decimal("0.088"))}
        for nome, lido in (("IBS UF", uf), ("IBS Mun.", mun), ("CBS", cbs)):
            if lido != esperado[nome]:
                raise r.Falha("o %s do DANFE é %s; a base %s pela alíquota dá %s" % (nome, lido, base, esperado[nome]))
        if base <= 0 or base > nota_total:
            raise r.Falha("a base do IBS e da CBS %s não cabe na nota de %s" % (base, nota_total))
        if seletivo != 0:
            raise r.Falha("o café não leva Imposto Seletivo, e o DANFE traz %s" % seletivo)
        if total != nota_total + uf + mun + cbs:
            raise r.Falha("o total com os tributos %s não é %s + %s + %s + %s" % (total, nota_total, uf, mun, cbs))
        robo.mostra_conferido(os.path.join(pasta, arquivo), ["BASE CÁLC. IBS/CBS", str(cbs).replace(".", ",")])


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, mais=regime_normal)
    # The regime read again by the session, as the company window's notice asks.
    principal = p.troca(robo, principal, "EMPRESA TESTE LTDA", "ADMIN", robo.inst.senha_admin())
    p.certificado(robo, principal)
    p.local_estoque(robo, principal)
    p.cliente(robo, principal)
    cadastros.comissao(robo, principal)
    leia_me.vendedor(robo, principal)
    p.grupo(robo, principal)
    produto(robo, principal)
    leia_me.contas(robo, principal)
    p.configuracao_recebimento(robo, principal)
    leia_me.permite_estoque_negativo(robo, principal)
    leia_me.pedido(robo, principal)
    leia_me.recebe_em_dinheiro(robo, principal)
    nota = p.nfe_do_pedido(robo, principal)
    protocolo = p.nfe_enviada(robo, nota)
    danfe_da_reforma(robo, nota, protocolo)
    robo.tecla("Escape")
    robo.espera_sumir(nota)


if __name__ == "__main__":
    r.principal(caminho)
