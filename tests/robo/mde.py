"""The recipient's manifest road, from the login on an empty install, through the windows only: a
supplier's system hands the state authority an NF-e it issued to the install's company (the note
written and signed as nfe_fornecedor.py writes it); the company's certificate in homologation;
Documentos Fiscais › Nota Fiscal (Mod 01 - 55) › MDe - Manifesto do Destinatário asks the national
distribution for what was addressed to the company and lists the supplier's note; a second query
within the hour is refused; the note acknowledged (Ciência da Operação, event 210210), its full XML
downloaded, and the operation confirmed (210200).

Expected values come from the note as the supplier wrote it (its key by the NF-e layout, its number,
its total) and the manifest events' codes of the NF-e's event layout.
"""
import datetime
import os
import re
import ssl
import urllib.error
import urllib.request

import compra as c
import nfe_fornecedor as nf
import principal as p
import robo as r

NUMERO = 5310
# The note's random code: eight digits, neither its number nor a run or a repetition (the layout's rule).
CODIGO = "40817253"


def nota_do_fornecedor(robo):
    """The supplier's system sends its note to the local authority, which authorises it and gives its
    summary to the recipient's distribution. The authority takes a connection only with a client
    certificate it trusts: the one scripts/run made for the install, lent here to the supplier's
    transport (the note itself carries the supplier's own signature)."""
    pasta = os.path.join(os.path.dirname(robo.inst.raiz), "fornecedor")
    os.makedirs(pasta, exist_ok=True)
    emissao = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).replace(microsecond=0) - \
        datetime.timedelta(hours=1)
    arquivo, chave, totais = nf.nota(pasta, c.FORNECEDOR, c.EMPRESA, c.ITENS, NUMERO, emissao, codigo=CODIGO)
    with open(arquivo, "rb") as f:
        corpo = f.read()
    sefaz = os.path.join(robo.inst.raiz, "Servidor", "sefaz")
    contexto = ssl.create_default_context(cafile=os.path.join(robo.inst.raiz, "Conf", "NFeServicos-ca.pem"))
    contexto.load_cert_chain(os.path.join(sefaz, "dev-cert.pem"), os.path.join(sefaz, "dev-key.pem"))
    pedido = urllib.request.Request("https://127.0.0.1:%d/fornecedor/nfe" % (robo.inst.porta + 2), data=corpo,
                                    headers={"Content-Type": "application/xml"})
    try:
        with urllib.request.urlopen(pedido, context=contexto, timeout=30) as resposta:
            autorizada = resposta.read().decode()
    except urllib.error.HTTPError as e:
        raise r.Falha("a Sefaz recusou a nota do fornecedor: %s" % e.read().decode())
    if "<cStat>100</cStat>" not in autorizada:
        raise r.Falha("a Sefaz não autorizou a nota do fornecedor: %s" % autorizada[-400:])
    with open(os.path.join(robo.pasta, "nota-do-fornecedor.xml"), "w") as f:
        f.write(autorizada)
    digest = re.search(r"<DigestValue>([^<]+)</DigestValue>", autorizada).group(1)
    return chave, totais, digest


def abre_mde(robo, principal):
    with robo.passo("Documentos Fiscais › Nota Fiscal (Mod 01 - 55)"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica(re.compile(r"Nota Fiscal\s+\(Mod 01 - 55\)"), "push button", principal)
        notas = robo.espera_janela_nova(antes)
    with robo.passo("MDe - Manifesto do Destinatário"):
        antes = robo.janelas()
        robo.clica("MDe - Manifesto do Destinatário", "push button", notas)
        mde = robo.espera_janela_nova(antes)
        if robo.nome_de(mde) != "MDe - Manifesto do Destinatário Eletrônico":
            raise r.Falha("MDe abriu %r" % robo.nome_de(mde))
        # A company that never asked may ask at once.
        robo.espera("Data Hora Última Consulta: Sem Dados", "label", mde, prazo=30)
        robo.espera("Data Hora Próxima Consulta: Sem Dados", "label", mde)
    return notas, mde


def consulta(robo, mde, chave, totais):
    """Consultar na Sefaz: the distribution's new note is told and listed with its number (the key's
    digits 26 to 34), the supplier, the total and both situations; the next query is an hour on."""
    with robo.passo("Consultar na Sefaz"):
        antes = robo.janelas()
        robo.clica("Consultar na Sefaz", "push button", mde)
        p.responde(robo, antes, "(?s)Este processo pode ser um pouco demorado.*Deseja continuar", "Sim")
        p.responde(robo, antes, "(?s)Novas Notas Encontradas!.*%d" % NUMERO, "OK", prazo=90)
        p.responde(robo, antes, "Não foram encontrados NSUs faltantes", "OK", prazo=90)
    with robo.passo("a nota do fornecedor na lista"):
        robo.espera(str(int(chave[25:34])), "table cell", mde, prazo=30)
        robo.espera(chave, "table cell", mde)
        robo.espera("TORREFACAO FORNECEDORA LTDA", "table cell", mde)
        robo.espera("Não manifestada", "table cell", mde)
        robo.espera("NFe Autorizada", "table cell", mde)
        robo.espera(re.compile(r"(R\$ )?%s" % re.escape(brl(totais["vNF"]))), "table cell", mde)
    with robo.passo("a próxima consulta, uma hora depois da última"):
        momentos = []
        for rotulo in ("Data Hora Última Consulta: ", "Data Hora Próxima Consulta: "):
            o = robo.espera(re.compile(re.escape(rotulo) + r"\d\d/\d\d/\d{4} \d\d:\d\d(:\d\d)?"), "label", mde)
            texto = robo.nome_de(o)[len(rotulo):]
            momentos.append(datetime.datetime.strptime(texto, "%d/%m/%Y %H:%M:%S" if texto.count(":") == 2
                                                       else "%d/%m/%Y %H:%M"))
        if momentos[1] - momentos[0] != datetime.timedelta(hours=1):
            raise r.Falha("a próxima consulta (%s) não é uma hora depois da última (%s)" % (momentos[1], momentos[0]))
    with robo.passo("outra consulta dentro da hora, recusada"):
        antes = robo.janelas()
        robo.clica("Consultar na Sefaz", "push button", mde)
        p.responde(robo, antes, "Próxima consulta permitida somente às " + re.escape(
            momentos[1].strftime("%d/%m/%Y %H:%M")), "OK")


def brl(valor):
    """An amount as the list writes it: thousands with a dot, cents with a comma."""
    return "{:,.2f}".format(valor).replace(",", "_").replace(".", ",").replace("_", ".")


def manifesta(robo, mde, chave, situacao, evento, lista):
    """Manifestar over the listed note: the panel shows the note, the choice is confirmed and the
    authority registers the event; the list reads the new situation."""
    with robo.passo("Manifestar: " + situacao):
        robo.clica(robo.espera(chave, "table cell", mde))
        robo.clica(re.compile("Manifestar|Visualizar"), "push button", mde)
        p.le_texto(robo, "Chave Acesso", chave, mde)
        p.le_texto(robo, "Razão Social", "TORREFACAO FORNECEDORA LTDA", mde)
        robo.clica(situacao, "radio button", mde)
    with robo.passo("a manifestação enviada: " + situacao):
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", mde)
        p.responde(robo, antes, "Confirma manifestação da nota", "Sim")
        p.responde(robo, antes, "(?s)Manifestação registrada na Sefaz.*Homologação.*Evento: " + evento, "OK", prazo=90)
        robo.espera(lista, "table cell", mde, prazo=30)


def baixa(robo, mde, chave, digest):
    """Baixar XML: the full note comes from the distribution by its key, now that it is acknowledged,
    and is saved; it is the supplier's note, signature and all."""
    with robo.passo("Baixar XML"):
        robo.clica(robo.espera(chave, "table cell", mde))
        antes = robo.janelas()
        robo.clica("Baixar XML", "push button", mde)
        p.responde(robo, antes, "Confirma download da nota", "Sim")
        lido = p.responde(robo, antes, r"Arquivo salvo com sucesso: .*%s" % chave, "OK", prazo=90)
        arquivo = re.search(r"Arquivo salvo com sucesso: (\S+\.xml)", lido).group(1)
        p.responde(robo, antes, "Deseja efetuar a entrada da nota baixada", "Não")
    with robo.passo("o XML baixado é a nota do fornecedor"):
        with open(arquivo) as f:
            xml = f.read()
        if "NFe" + chave not in xml or "<DigestValue>%s</DigestValue>" % digest not in xml:
            raise r.Falha("o XML baixado %s não é a nota %s do fornecedor" % (arquivo, chave))
        if not re.search(r"<protNFe.*<cStat>100</cStat>", xml, re.S):
            raise r.Falha("o XML baixado não traz a autorização da nota")
        robo.mostra_conferido(arquivo, ["a nota NFe" + chave, "a assinatura do fornecedor (DigestValue %s)" % digest,
                                        "a autorização (protNFe, cStat 100)"])


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.certificado(robo, principal)
    with robo.passo("a NF-e do fornecedor autorizada na Sefaz"):
        chave, totais, digest = nota_do_fornecedor(robo)
    notas, mde = abre_mde(robo, principal)
    consulta(robo, mde, chave, totais)
    # The events of the recipient's manifest: 210210 acknowledges the operation, 210200 confirms it.
    manifesta(robo, mde, chave, "Ciência da Operação", "Ciência da operação", "Ciência")
    baixa(robo, mde, chave, digest)
    manifesta(robo, mde, chave, "Operação Confirmada", "Confirmação da operação", "Manifestada")
    robo.espera("Visualizar", "push button", mde)
    robo.tecla("Escape")
    robo.espera_sumir(mde)
    robo.tecla("Escape")
    robo.espera_sumir(notas)


if __name__ == "__main__":
    r.principal(caminho)
