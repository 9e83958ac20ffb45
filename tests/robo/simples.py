"""The Simples Nacional's road from 4 January 2027 (Lei Complementar 123/2006 as Lei Complementar 214/2025
changed it; Nota Técnica 2026.005), on a fresh install through the windows only: the development company
of the Simples Nacional, inside the DAS as its "Tipo Tributação" gives it (its page IBS/CBS in Utilitários
› Empresa shown, no period typed); its product, whose activity in the Simples' annexes is 01 (Annex I) on
the tab IBS/CBS/IS; the accountant's DAS of the sale's month in Utilitários › Partilha do DAS; the order of
1,5 kg billed, its NF-e made, sent to the local authority and authorised; and its DANFE read back from the
PDF: the reform's row of "CÁLCULO DO IMPOSTO" gives no regular IBS nor CBS (the DAS pays them) and the
DAS's IBS and CBS on the note's revenue.

The expected figures are the rule over the figures the DANFE prints: the shares of the effective DAS rate
(7.19 % x 0.40 % = 0.0288 % and 7.19 % x 15.20 % = 1.0929 %, to four decimals) on the products' total
(the item's revenue: no discount, freight nor other charge), each rounded to the cent; the total with the
taxes is the note's own, the DAS's taxes being inside its price.
"""
import os
import re
import subprocess
from decimal import ROUND_HALF_EVEN, Decimal

import cadastros
import leia_me
import principal as p
import robo as r


def pagina_ibscbs(robo, janela):
    """The company window's page IBS/CBS, which the Simples Nacional's companies have: no period typed,
    the regime of its "Tipo Tributação" (the IBS and the CBS inside the DAS) stands."""
    robo.clica("IBS/CBS", "page tab", janela)
    robo.espera("Incluir Período", "push button", janela)
    robo.clica("Empresa", "page tab", janela)


def produto(robo, principal):
    """The road's product as a Simples Nacional company registers it, its activity on the tab IBS/CBS/IS
    the trade's annex."""
    with robo.passo("Cadastro › Produtos"):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos")
        robo.espera("Salvar", "push button", produtos)
    p.produto_digitado(robo, produtos)
    with robo.passo("a atividade do produto no Simples Nacional"):
        robo.clica("IBS/CBS/IS", "page tab", produtos)
        robo.escolhe("Atividade (cAtivSN)", "01 - Anexo I (comércio)", produtos)
    with robo.passo("o produto salvo"):
        p.salva(robo, produtos, "Produtos")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def reais(texto):
    return Decimal(texto.replace(".", "").replace(",", "."))


def parcela(efetiva, partilha):
    """A share of the effective rate, to four decimals (the ABNT rule: an exact half keeps an even digit)."""
    return (reais(efetiva) * reais(partilha) / 100).quantize(Decimal("0.0001"), rounding=ROUND_HALF_EVEN)


def centavo(valor):
    return valor.quantize(Decimal("0.01"), rounding=ROUND_HALF_EVEN)


def danfe_do_simples(robo, nota, protocolo):
    """The DANFE of the authorised note (the main road's checks), then its reform's row by the rule."""
    p.danfe_pdf(robo, nota, protocolo)
    with robo.passo("o IBS e a CBS do DAS no DANFE"):
        pasta = os.path.join(robo.inst.raiz, "DFe", "NFe", "PDF")
        arquivo = [f for f in os.listdir(pasta) if f.endswith(".pdf")][0]
        texto = subprocess.run(["pdftotext", "-layout", os.path.join(pasta, arquivo), "-"],
                               capture_output=True, text=True, check=True).stdout
        linhas = texto.splitlines()
        titulos = next((i for i, l in enumerate(linhas) if "IBS NO DAS (SN)" in l), None)
        if titulos is None:
            raise r.Falha("o DANFE não traz o IBS e a CBS do DAS no cálculo do imposto")
        valores = re.findall(r"\d{1,3}(?:\.\d{3})*,\d{2}", " ".join(linhas[titulos + 1:titulos + 3]))
        if len(valores) < 7:
            raise r.Falha("a linha do IBS e da CBS traz %r" % valores)
        base, uf, mun, cbs, ibs_das, cbs_das, total = (reais(v) for v in valores[:7])
        nota_total = reais("1.851,84")
        if (base, uf, mun, cbs) != (0, 0, 0, 0):
            raise r.Falha("no DAS a nota não leva IBS nem CBS pelas alíquotas regulares: %s" % valores[:4])
        efetiva, ibs, cbs_partilha = p.PARTILHA_DAS
        esperado = {"IBS": centavo(nota_total * parcela(efetiva, ibs) / 100),
                    "CBS": centavo(nota_total * parcela(efetiva, cbs_partilha) / 100)}
        for nome, lido in (("IBS", ibs_das), ("CBS", cbs_das)):
            if lido != esperado[nome]:
                raise r.Falha("a %s no DAS do DANFE é %s; a receita %s pela parcela dá %s" %
                              (nome, lido, nota_total, esperado[nome]))
        if total != nota_total:
            raise r.Falha("o total com os tributos %s não é o da nota, %s" % (total, nota_total))
        robo.mostra_conferido(os.path.join(pasta, arquivo), ["IBS NO DAS (SN)", str(ibs_das).replace(".", ","),
                                                             str(cbs_das).replace(".", ",")])


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, mais=pagina_ibscbs)
    p.certificado(robo, principal)
    p.local_estoque(robo, principal)
    p.cliente(robo, principal)
    cadastros.comissao(robo, principal)
    leia_me.vendedor(robo, principal)
    p.grupo(robo, principal)
    produto(robo, principal)
    p.partilha_das(robo, principal)
    leia_me.contas(robo, principal)
    p.configuracao_recebimento(robo, principal)
    leia_me.permite_estoque_negativo(robo, principal)
    leia_me.pedido(robo, principal)
    leia_me.recebe_em_dinheiro(robo, principal)
    nota = p.nfe_do_pedido(robo, principal)
    protocolo = p.nfe_enviada(robo, nota)
    danfe_do_simples(robo, nota, protocolo)
    robo.tecla("Escape")
    robo.espera_sumir(nota)


if __name__ == "__main__":
    r.principal(caminho)
