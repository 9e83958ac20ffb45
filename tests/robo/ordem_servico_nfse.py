"""A service order billed into an NFS-e, from the login on an empty install, through the windows only:
the company's certificate, its service notes' homologation environment and the activity (CNAE) it
exercises; the customer, the technician and the product of the service-order road; a service of the
federal list with its ISS rate and the company's CNAE; the order opened with a product line and the
service line, saved, finished and received in cash; then Opções Ordem Serviço › Gerar NFS-e, which
opens the NFS-e window with the order's service, saved and sent by "Envio Simplificado" to the
municipality's local service, consulted there, and the sent RPS read back for the service's CNAE.

The values come from what the road types and from the ABRASF version 2 layout: the order's service line
is 2 hours of R$ 75,00, the note's ValorServicos 2 x 75,00 = 150,00 (the order's product line is the
NF-e's, not the NFS-e's), its ValorIss 5 % of that base, 7,50; the CNAE is 6204-0/00 (IBGE's CNAE
2.3, consultoria em tecnologia da informação), which the layout's CodigoCnae carries as its 7 digits.
"""
import datetime
import re
import os
import time
import xml.dom.minidom

import consignacao as c
import nfse
import ordem_servico as o
import principal as p
import robo as r

CNAE = "6204000"
CNAE_DESCRICAO = "Consultoria em tecnologia da informação"  # as IBGE publishes it, in the shipped table
SERVICOS, ISS = "150,00", "7,50"


def cnae_da_empresa(robo, janela):
    """The company's activity on its register's CNAE box: the code looked up on Enter, then Gravar."""
    robo.preenche("CNAE", CNAE, "text", janela)
    robo.tecla("Return")
    p.espera_texto(robo, CNAE_DESCRICAO, janela)
    robo.clica("Gravar", "push button", janela)
    robo.espera(CNAE, "table cell", janela, prazo=20)


def servico(robo, principal, item="01.06", mais=None):
    """Cadastro › Produtos Serviços: the technician's hour the order charges, R$ 75,00, with what its
    NFS-e needs: the ISS rate, the municipal and federal list items (by default 01.06, assessoria e
    consultoria em informática) and the company's CNAE; mais(robo, janela), when given, types what
    another road's note needs of the service before it is saved."""
    with robo.passo("Cadastro › Produtos Serviços"):
        janela = p.abre(robo, principal, "Cadastro", "Produtos Serviços")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o serviço digitado"):
        robo.preenche("Descrição", "HORA TECNICA ROBO", "text", janela)
        robo.preenche("Valor Serviço", "75,00", "text", janela)
        robo.preenche("Alíquota ISS", "5", "text", janela)
        robo.preenche("Item Lista Municipal", item.replace(".", ""), "text", janela)
        # The look-up searches the federal list by its number first.
        p.pesquisa_ao_lado(robo, "Item Lista Federal", item, item, janela)
        # The company's activity by its national code, through the look-up beside its box; its name shows.
        p.pesquisa_ao_lado(robo, "Cnae", CNAE, CNAE, janela)
        p.espera_texto(robo, CNAE_DESCRICAO, janela)
        if mais:
            mais(robo, janela)
    with robo.passo("o serviço salvo"):
        p.salva(robo, janela, "Serviço")
        robo.espera("HORA TECNICA ROBO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def nfse_da_ordem(robo, janela, mais=None):
    """Opções Ordem Serviço › Gerar NFS-e over the received order: the NFS-e window opens with the
    order's customer as taker and its service line, and is saved; mais(robo, nota), when given, reads or
    types what another road's note needs before the save."""
    with robo.passo("Opções Ordem Serviço › Gerar NFS-e"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        robo.menu("Opções Ordem Serviço", "Gerar NFS-e", janela)
        nota = robo.espera("Emissão Nota Fiscal Serviço", None, prazo=30)
        # The company's first NFS-e asks where its numbering starts, over the window that opened.
        fim = time.monotonic() + 30
        while not robo.todos(nota, "text", lambda x: robo.texto(x).strip() == "CLIENTE ROBO LTDA"):
            if robo.acha("Digite o número e série", "dialog") is not None:
                robo.espera_sumir(p.numeracao(robo))
            if time.monotonic() > fim:
                raise r.Falha("a NFS-e da ordem não mostra o tomador CLIENTE ROBO LTDA")
            time.sleep(0.3)
        antes = robo.janelas()
        p.ate_que(robo, antes, lambda: robo.todos(nota, "table cell", lambda x: re.fullmatch(
            r"(R\$ )?" + re.escape(SERVICOS), robo.nome_de(x))), "Gerar NFS-e",
                  "a grade de serviços da NFS-e não mostra %s" % SERVICOS, prazo=30)
        robo.espera("HORA TECNICA ROBO", "table cell", nota, prazo=20)
        # The line names the service by the code its register gave it, the install's first.
        codigo = na_coluna(robo, nota, "Código do Serviço", "HORA TECNICA ROBO")
        if codigo != "1":
            raise r.Falha("a linha da NFS-e traz o código de serviço %r, não 1" % codigo)
    if mais:
        mais(robo, nota)
    with robo.passo("a NFS-e da ordem salva"):
        p.salva(robo, nota, "NFS-e")
        robo.espera("Não Processado", "table cell", nota, prazo=30)
    return nota


def na_coluna(robo, janela, cabecalho, texto_da_linha):
    """The text under the grid's column of that caption, on the row that shows texto_da_linha."""
    titulo = next(o for o in robo.todos(janela, "table column header") if robo.nome_de(o) == cabecalho)
    hx, _, hw, _ = titulo.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    _, ly, _, lh = robo.espera(texto_da_linha, "table cell", janela).queryComponent().getExtents(
        robo.a.DESKTOP_COORDS)
    for c in robo.todos(janela, "table cell"):
        x, y, w, h = c.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        if y <= ly + lh // 2 <= y + h and hx <= x + w // 2 <= hx + hw:
            return robo.nome_de(c)
    raise r.Falha("a grade não tem a coluna %r na linha de %r" % (cabecalho, texto_da_linha))


def guardados(robo, casa):
    """The files the program keeps under the install root whose text casa(texto) accepts, as (path, text)."""
    achados = []
    for raiz, _, arquivos in os.walk(robo.inst.raiz):
        for nome in arquivos:
            caminho = os.path.join(raiz, nome)
            try:
                if os.path.getsize(caminho) > 4 << 20:
                    continue
                with open(caminho, "rb") as f:
                    texto = f.read().decode("utf-8", "replace")
            except OSError:
                continue
            if casa(texto):
                achados.append((caminho, texto))
    return achados


def cnae_no_rps(robo):
    """The RPS the program sent, as it keeps it under the install root: its CodigoCnae is the service's."""
    achados = guardados(robo, lambda texto: "<CodigoCnae>" in texto or "<cnae>" in texto.lower())
    if not achados:
        raise r.Falha("nenhum RPS com CodigoCnae sob %s" % robo.inst.raiz)
    rps = os.path.join(robo.pasta, "rps.xml")
    with open(rps, "w") as f:
        f.write(achados[-1][1])
    cnaes = {m for _, t in achados for m in re.findall(r"<CodigoCnae>([^<]*)</CodigoCnae>", t)}
    if cnaes != {CNAE}:
        raise r.Falha("o RPS traz CodigoCnae %r, não %s (%s)" % (sorted(cnaes), CNAE,
                                                              ", ".join(c for c, _ in achados)))
    # The layout's values, in its decimal point: the service line alone, and 5 % of it.
    for campo, valor in (("ValorServicos", SERVICOS.replace(",", ".")), ("ValorIss", ISS.replace(",", "."))):
        lidos = {m for _, t in achados for m in re.findall(r"<%s>([^<]*)</%s>" % (campo, campo), t)}
        if lidos != {valor}:
            raise r.Falha("o RPS traz %s %r, não %s" % (campo, sorted(lidos), valor))
    # The step's screenshot shows the RPS read, not only the NFS-e list it was sent from: one element a
    # line, as a person reads it.
    legivel = os.path.join(robo.pasta, "rps-legivel.xml")
    try:
        with open(legivel, "w") as f:
            f.write(xml.dom.minidom.parseString(achados[-1][1].encode("utf-8")).toprettyxml(indent=" "))
    except Exception:
        legivel = rps
    robo.mostra_conferido(legivel, ["CodigoCnae " + CNAE, "ValorServicos " + SERVICOS.replace(",", "."),
                                "ValorIss " + ISS.replace(",", ".")])


def ate_a_nfse(robo, empresa=True, item="01.06", do_servico=None, da_nota=None):
    """From the login to the order's NFS-e saved, ready to send: the company's certificate, environment and
    (with empresa) its address and CNAE; the registers, the service of that item (do_servico types more of
    it), the order received in cash and its note (da_nota reads or types more of it before the save)."""
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.certificado(robo, principal)
    p.ambiente(robo, principal, ("NFSe",))
    if empresa:
        p.empresa(robo, principal, cnae_da_empresa)
    c.cadastros(robo, principal)
    servico(robo, principal, item, do_servico)
    o.bem(robo, principal)
    c.recebimento_em_dinheiro(robo, principal, "Ordem Serviço")
    janela = o.ordem(robo, principal, c.hoje() + datetime.timedelta(days=7))
    o.finaliza(robo, janela)
    c.fatura_em_dinheiro(robo, janela, "Opções Ordem Serviço", "Recebimento Ordem Serviço", o.TOTAL)
    c.celula(robo, janela, "Recebida", "a ordem Recebida")
    return nfse_da_ordem(robo, janela, da_nota)


def caminho(robo):
    nota = ate_a_nfse(robo)
    numero, codigo = nfse.nfse_enviada(robo, nota)
    nfse.nfse_consultada(robo, nota, numero, codigo)
    with robo.passo("o CNAE do serviço no RPS enviado"):
        cnae_no_rps(robo)


if __name__ == "__main__":
    r.principal(caminho)
