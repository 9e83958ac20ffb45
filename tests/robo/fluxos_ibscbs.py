"""The documents' flows of the consumption-tax reform (the IBS and the CBS, Lei Complementar 214/2025), on a
fresh install through the windows only, after the reform road's sale of today authorised (the development
company in the normal regime, the coffee of CST 000 / 000001 sold to the customer in São Paulo):

- two of the issuer's IBS/CBS events of the sale (Nota Técnica 2025.002-RTC, section 8) in Opções NF-e ›
  Eventos do IBS/CBS: the full payment that frees the buyer's presumed credit (112110) and the coffee lost
  in the transport the company contracted (112130), each registered by the local authority with its
  protocol and listed with it;
- the sale's credit note (Opções NF-e › Inserir Nota de Crédito, type 04, reduction of values) and its
  return by the customer (Opções NF-e › Inserir Devolução da Venda, the whole 1,5 kg), each sent and
  authorised, the list naming each by its purpose;
- the supplier's NF-e of 2027 imported in Entrada de Notas with its IBS and CBS shown (the compra road's
  note: 20 kg at R$ 45,50, ICMS 18 %, base 746,20: IBS of the state and of the municipality 0,37 each,
  CBS 65,67);
- the month's Apuração do IBS e da CBS: the sale a debit at the customer's town, the credit note and
  the return credits there, the purchase a credit at the company's town, each sphere's sum and balance.

Every expected figure is worked here from the documents' bases by the rules: the IBS of each sphere at
0,05 % (art. 344), the CBS at the development install's 8,8 %, each rounded to the cent; the credit note
and the return take the sale's base and rates in the share they credit or give back (NT 2025.002-RTC:
the reversal follows the note it refers to), here the whole of it.
"""
import os
import re
import subprocess
import time
from decimal import ROUND_HALF_UP, Decimal

import compra
import nfe_fornecedor as nf
import principal as p
import reforma
import relatorios
import robo as r


def centavo(valor):
    return valor.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def reais(texto):
    return Decimal(texto.replace(".", "").replace(",", "."))


def real(valor):
    inteiro, cents = ("%.2f" % abs(valor)).split(".")
    return ("-" if valor < 0 else "") + "{:,}".format(int(inteiro)).replace(",", ".") + "," + cents


def por_regra(base):
    """The IBS of each sphere and the CBS of a base, at 2027's rates, each rounded to the cent."""
    return {"uf": centavo(base * Decimal("0.0005")), "mun": centavo(base * Decimal("0.0005")),
            "cbs": centavo(base * Decimal("0.088"))}


def base_do_danfe(robo, nota, protocolo, nome):
    """The note's DANFE saved as PDF and its base of the IBS and the CBS read (CÁLCULO DO IMPOSTO), the
    values it prints checked against the base by the rules."""
    pasta = os.path.join(robo.inst.raiz, "DFe", "NFe", "PDF")
    antes = set(os.listdir(pasta)) if os.path.isdir(pasta) else set()
    p.danfe_pdf(robo, nota, protocolo)
    novos = sorted(set(os.listdir(pasta)) - antes) or sorted(os.listdir(pasta))
    arquivo = os.path.join(pasta, novos[-1])
    texto = subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True, text=True,
                           check=True).stdout
    with open(os.path.join(robo.pasta, nome + ".txt"), "w") as f:
        f.write(texto)
    linhas = texto.splitlines()
    titulos = next((i for i, l in enumerate(linhas) if "BASE CÁLC. IBS/CBS" in l), None)
    if titulos is None:
        raise r.Falha("o DANFE de %s não traz a linha do IBS e da CBS" % nome)
    valores = re.findall(r"\d{1,3}(?:\.\d{3})*,\d{2}", " ".join(linhas[titulos + 1:titulos + 3]))
    base, uf, mun, cbs = (reais(v) for v in valores[:4])
    esperado = por_regra(base)
    if (uf, mun, cbs) != (esperado["uf"], esperado["mun"], esperado["cbs"]):
        raise r.Falha("o DANFE de %s traz IBS UF %s, Mun. %s e CBS %s sobre %s; pela regra, %s"
                      % (nome, uf, mun, cbs, base, esperado))
    return base


def marca_item(robo, janela, produto):
    """The item's row ticked for the event, from its product's cell: the tick two cells to its left."""
    robo.clica(robo.espera(produto, "table cell", janela))
    robo.tecla("Left")
    robo.tecla("Left")
    robo.tecla("space")


def eventos_da_venda(robo, nota):
    """Opções NF-e › Eventos do IBS/CBS over the authorised sale: the full payment, then the coffee lost
    in the company's transport, each registered with its protocol and listed."""
    with robo.passo("Opções NF-e › Eventos do IBS/CBS"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nota, prazo=30))
        antes = robo.janelas()
        robo.menu("Opções NF-e", "Eventos do IBS/CBS", nota)
        eventos = robo.espera_janela_nova(antes)
        robo.espera("Enviar Evento", "push button", eventos, prazo=30)
    protocolos = []
    with robo.passo("112110: o pagamento integral registrado"):
        robo.escolhe("Evento", re.compile(r"112110 - .*"), eventos)
        antes = robo.janelas()
        robo.clica("Enviar Evento", "push button", eventos)
        lido = p.responde(robo, antes, r"(?s)Evento registrado\..*Sequência: 1.*Protocolo: \d{15}", "OK", prazo=60)
        protocolos.append(re.search(r"Protocolo: (\d{15})", lido).group(1))
    with robo.passo("112130: o café perdido no transporte da empresa"):
        robo.escolhe("Evento", re.compile(r"112130 - .*"), eventos)
        marca_item(robo, eventos, "CAFE TORRADO ROBO")
        robo.foto("o item marcado")
        antes = robo.janelas()
        robo.clica("Enviar Evento", "push button", eventos)
        lido = p.responde(robo, antes, r"(?s)Evento registrado\..*Sequência: 1.*Protocolo: \d{15}", "OK", prazo=60)
        protocolos.append(re.search(r"Protocolo: (\d{15})", lido).group(1))
    with robo.passo("os eventos enviados, com os protocolos"):
        for protocolo in protocolos:
            robo.espera(protocolo, "table cell", eventos, prazo=30)
        robo.espera(re.compile(r"112110 - Pagamento integral.*"), "table cell", eventos)
        robo.espera(re.compile(r"112130 - Perecimento.*"), "table cell", eventos)
        robo.espera(re.compile(r"Item 1: 1,5000 KG, IBS .*"), "table cell", eventos)
    robo.clica("Fechar", "push button", eventos)
    robo.espera_sumir(eventos)


def derivada(robo, nota, item, mensagem, pronto=None):
    """A note made from the listed sale by Opções NF-e: its number asked, the window's message
    answered, `pronto` done on it, saved, sent and authorised. Its protocol."""
    with robo.passo("Opções NF-e › %s" % item):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nota, prazo=30))
        antes = robo.janelas()
        robo.menu("Opções NF-e", item, nota)
        # The number the note takes may be asked first, confirmed as offered.
        fim = time.monotonic() + 30
        while not p.mensagens(robo, antes):
            dialogo = robo.acha("Digite o número e série", "dialog")
            if dialogo is not None:
                robo.clica("Confirmar", "push button", dialogo)
                robo.espera_sumir(dialogo)
            if time.monotonic() > fim:
                raise r.Falha("%s não abriu a nota" % item)
            time.sleep(0.3)
        p.responde(robo, antes, mensagem, "OK", prazo=30)
    if pronto:
        pronto()
    with robo.passo("%s: salva" % item):
        p.salva(robo, nota, "NF-e")
        robo.espera("Não Processada", "table cell", nota, prazo=30)
    with robo.passo("%s: enviada" % item):
        robo.clica(robo.espera("Não Processada", "table cell", nota, prazo=30))
        antes = robo.janelas()
        robo.clica("Envio Simplificado", "push button", nota)
        p.responde(robo, antes, "Deseja realmente executar a operação?", "Sim")
        lido = p.responde(robo, antes, r"(?s)Status da resposta: 100.*Protocolo: \d{15}", "OK", prazo=90)
    return re.search(r"Protocolo: (\d{15})", lido).group(1)


def nota_de_credito(robo, nota):
    def tipo():
        with robo.passo("o tipo da nota de crédito"):
            robo.clica("IBS/CBS", "page tab", nota)
            robo.escolhe("Tipo da nota de crédito", re.compile(r"04 - .*"), nota)
    return derivada(robo, nota, "Inserir Nota de Crédito", r"Escolha o tipo da nota de crédito", tipo)


def devolucao(robo, nota):
    return derivada(robo, nota, "Inserir Devolução da Venda", r"Deixe nos itens as quantidades devolvidas")


def lista_nomeia(robo, nota):
    """The NF-e list names each note by its purpose and its status as its filter finds it."""
    with robo.passo("a lista nomeia a venda, a nota de crédito e a devolução"):
        for texto in ("Normal", "Nota de crédito", "Devolução"):
            robo.espera(texto, "table cell", nota, prazo=30)
        if len(robo.todos(nota, "table cell", lambda o: robo.nome_de(o) == "Autorizada")) < 3:
            raise r.Falha("a lista não mostra as três notas autorizadas")


def entrada(robo, principal):
    """The supplier's note of 2027 imported and saved; its IBS and CBS on the header."""
    pasta = os.path.join(os.path.dirname(robo.inst.raiz), "fornecedor")
    os.makedirs(pasta, exist_ok=True)
    import datetime
    emissao = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).replace(microsecond=0) - \
        datetime.timedelta(hours=1)
    arquivo, chave, _ = nf.nota(pasta, compra.FORNECEDOR, compra.EMPRESA, compra.ITENS, compra.NUMERO, emissao)
    notas = compra.nota_importada(robo, principal, arquivo)
    with robo.passo("o IBS e a CBS do fornecedor na nota"):
        robo.clica("Totais IBS/CBS/IS", "page tab", notas)
        p.le_texto(robo, "Base IBS/CBS", "R$ 746,20", notas)
        p.le_texto(robo, "IBS Estadual", "R$ 0,37", notas)
        p.le_texto(robo, "IBS Municipal", "R$ 0,37", notas)
        p.le_texto(robo, "Valor IBS", "R$ 0,74", notas)
        p.le_texto(robo, "Valor CBS", "R$ 65,67", notas)
    compra.nota_salva(robo, notas, chave)
    return Decimal("746.20")


def apuracao(robo, principal, debitos, creditos_cliente, creditos_empresa):
    """Relatório › Relação de Documentos Fiscais › Apuração do IBS e da CBS of the month: each town's
    line, and the month's, carry in their order the debit, the credit and the balance of the IBS of the
    state, of the municipality and of the CBS as the rules give them."""
    def soma(bases):
        return {k: sum((por_regra(b)[k] for b in bases), Decimal("0")) for k in ("uf", "mun", "cbs")}

    def linha(debito, credito):
        return [v for k in ("uf", "mun", "cbs") for v in (debito[k], credito[k], debito[k] - credito[k])]

    nada = soma([])
    cliente = linha(soma(debitos), soma(creditos_cliente))
    empresa = linha(nada, soma(creditos_empresa))
    mes = linha(soma(debitos), soma(creditos_cliente + creditos_empresa))
    # The customer's town (São Paulo) and the company's (São José do Alegre, MG), and the month.
    esperadas = (("SÃO PAULO", cliente), ("SÃO JOSÉ DO ALEGRE", empresa), ("TOTAL REGISTROS:", mes))

    def confere(texto):
        with open(os.path.join(robo.pasta, "apuracao.txt"), "w") as f:
            f.write(texto)
        for rotulo, valores in esperadas:
            achada = next((l for l in texto.splitlines() if l.strip().upper().startswith(rotulo)), None)
            if achada is None:
                raise r.Falha("a apuração não traz a linha de %s:\n%s" % (rotulo, texto))
            lidos = [(-1 if sinal else 1) * reais(v)
                     for sinal, v in re.findall(r"(-?)R\$\s?(\d{1,3}(?:\.\d{3})*,\d{2})", achada)]
            if lidos != valores:
                raise r.Falha("a linha de %s traz %s; pela regra, %s" % (rotulo, [real(v) for v in lidos],
                                                                       [real(v) for v in valores]))
        robo.mostra_conferido(os.path.join(robo.pasta, "apuracao.txt"),
                              ["%s: %s" % (rotulo.title(), " ".join(real(v) for v in valores))
                               for rotulo, valores in esperadas])
    relatorios.relatorio(robo, principal, "Relação de Documentos Fiscais", "Apuração do IBS e da CBS", [confere])


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, mais=reforma.regime_normal)
    principal = p.troca(robo, principal, "EMPRESA TESTE LTDA", "ADMIN", robo.inst.senha_admin())
    p.certificado(robo, principal)
    p.local_estoque(robo, principal)
    p.cliente(robo, principal)
    reforma.cadastros.comissao(robo, principal)
    reforma.leia_me.vendedor(robo, principal)
    p.grupo(robo, principal)
    reforma.produto(robo, principal, barras=compra.BARRAS)
    reforma.leia_me.contas(robo, principal)
    p.configuracao_recebimento(robo, principal)
    reforma.leia_me.permite_estoque_negativo(robo, principal)
    reforma.leia_me.pedido(robo, principal)
    reforma.leia_me.recebe_em_dinheiro(robo, principal)
    nota = p.nfe_do_pedido(robo, principal)
    protocolo = p.nfe_enviada(robo, nota)
    venda = base_do_danfe(robo, nota, protocolo, "venda")
    eventos_da_venda(robo, nota)
    nota_de_credito(robo, nota)
    devolucao(robo, nota)
    lista_nomeia(robo, nota)
    robo.tecla("Escape")
    robo.espera_sumir(nota)
    # The order window the NF-e came from covers the ribbon: closed too.
    pedidos = robo.espera("Emissão de Pedido", None, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)
    compra_base = entrada(robo, principal)
    # The credit note and the return take the sale's base whole.
    apuracao(robo, principal, [venda], [venda, venda], [compra_base])


if __name__ == "__main__":
    r.principal(caminho)
