"""The NFC-e road, from the login on an install whose point of sale issued one NFC-e (scripts/run's
QUORVANE_PDV_NFCE=1 writes what the point-of-sale program leaves: an authorised receipt of the company,
issued now in homologation, and the point of sale's own copy of its XML), through the windows only:
Documentos Fiscais › NFC-e lists it; its DANFCe is previewed, printed to a PDF file, read back and
checked against the receipt it prints; and it is e-mailed to a customer (scripts/run points the
company's mail at the local mail sink), the message read back from the sink: its subject, its text
and the receipt's XML and DANFCe attached.

From 4 January 2027 the receipt carries the IBS and the CBS: each item's IBSCBS group over its value (no
ICMS, PIS nor COFINS of its own under CSOSN 102), the state's and the municipality's IBS at 0.05 % each
(LC 214/2025, art. 344) and the CBS at its rate, rounded to the cent and checked here from the item's
value, their sums in IBSCBSTot, vNFTot the total with them; the DANFCe prints the IBS, the CBS and that
total. Its protocol is the local authority's: the authority's consultation by the key answers it.

The expected values come from the receipt's XML and the NFC-e layout: the access key (its modulo-11
digit checked here) printed in groups of four, the number and series, the items, the total, the
authorisation protocol, the homologation notice, and the consultation QR code, whose text is the
receipt's infNFeSupl/qrCode and whose hash is, by the QR code rule version 2, the upper-case SHA-1 of
key|2|tpAmb|CSC id followed by the CSC (the development CSC of scripts/run).
"""
import email
import email.policy
import glob
import hashlib
import os
import re
import shutil
import ssl
import subprocess
import time
import urllib.request
from decimal import ROUND_HALF_UP, Decimal

import principal as p
import robo as r
import sat

CSC = "QUORVANEDESENVOLVIMENTOCSC000001"


def campo(xml, nome):
    m = re.search(r"<%s>([^<]*)</%s>" % (nome, nome), xml)
    if not m:
        raise r.Falha("a NFC-e do PDV não traz %s" % nome)
    return m.group(1)


def nfce_do_pdv(robo):
    with open(os.path.join(robo.inst.raiz, "Servidor", "pdv", "nfce.xml"), encoding="utf-8") as f:
        xml = f.read()
    chave = re.search(r'Id="NFe(\d{44})"', xml).group(1)
    if int(chave[-1]) != p.digito_chave(chave[:43]) or chave[20:22] != "65":
        raise r.Falha("a chave %s não é de uma NFC-e pelo leiaute" % chave)
    emit = xml[xml.index("<emit>"):xml.index("</emit>")]
    return {"xml": xml, "chave": chave, "nNF": campo(xml, "nNF"), "serie": campo(xml, "serie"),
            "vNF": campo(xml, "vNF"), "tpAmb": campo(xml, "tpAmb"), "nProt": campo(xml, "nProt"),
            "CNPJ": campo(emit, "CNPJ"), "xNome": campo(emit, "xNome"),
            "qrCode": re.search(r"<qrCode><!\[CDATA\[(.*?)\]\]></qrCode>", xml).group(1),
            "itens": re.findall(r"<xProd>([^<]*)</xProd>", xml)}


def centavos(v):
    return Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def ibscbs(robo, nfce):
    """The receipt's IBS and CBS worked from each item's value; their sums and vNFTot. Empty before the
    reform's groups are due (a receipt of a day before 4 January 2027)."""
    xml = nfce["xml"]
    dets = re.findall(r"<det nItem=\"\d+\">.*?</det>", xml, re.S)
    if "<IBSCBS>" not in xml:
        if campo(xml, "dhEmi")[:10] >= "2027-01-04":
            raise r.Falha("a NFC-e de %s não traz o IBS e a CBS" % campo(xml, "dhEmi")[:10])
        return {}
    soma = {k: Decimal("0.00") for k in ("vBC", "vIBSUF", "vIBSMun", "vCBS")}
    for det in dets:
        vprod = Decimal(campo(det, "vProd"))
        pcbs = Decimal(campo(det, "pCBS"))
        esperado = {"vBC": vprod, "vIBSUF": centavos(vprod * Decimal("0.0005")),
                    "vIBSMun": centavos(vprod * Decimal("0.0005")), "vCBS": centavos(vprod * pcbs / 100)}
        for k, v in esperado.items():
            lido = Decimal(campo(det.split("<gIBSCBS>")[1], k))
            if lido != v:
                raise r.Falha("o item %s traz %s %s; pelo seu valor %s, %s" % (campo(det, "xProd"), k, lido, vprod, v))
            soma[k] += v
        if Decimal(campo(det, "vItem")) != vprod + esperado["vIBSUF"] + esperado["vIBSMun"] + esperado["vCBS"]:
            raise r.Falha("o item %s traz vItem %s" % (campo(det, "xProd"), campo(det, "vItem")))
    tot = xml[xml.index("<IBSCBSTot>"):xml.index("</IBSCBSTot>")]
    vibs = soma["vIBSUF"] + soma["vIBSMun"]
    for k, v in (("vBCIBSCBS", soma["vBC"]), ("vIBS", vibs), ("vCBS", soma["vCBS"])):
        if Decimal(campo(tot, k)) != v:
            raise r.Falha("o IBSCBSTot traz %s %s; a soma dos itens, %s" % (k, campo(tot, k), v))
    vnftot = Decimal(campo(xml, "vNF")) + vibs + soma["vCBS"]
    if Decimal(campo(xml, "vNFTot")) != vnftot:
        raise r.Falha("o vNFTot é %s; vNF com o IBS e a CBS, %s" % (campo(xml, "vNFTot"), vnftot))
    return {"vIBS": vibs, "vCBS": soma["vCBS"], "vNFTot": vnftot}


def na_autoridade(robo, nfce):
    """The local authority's consultation of the receipt's key (NFeConsultaProtocolo4, with the
    development certificate): the receipt is authorised there under the protocol it carries."""
    with robo.passo("a NFC-e consultada na autoridade local"):
        servidor = os.path.join(robo.inst.raiz, "Servidor")
        contexto = ssl.create_default_context(cafile=os.path.join(servidor, "tls", "cert.pem"))
        contexto.check_hostname = False
        contexto.load_cert_chain(os.path.join(servidor, "sefaz", "dev-cert.pem"),
                                 os.path.join(servidor, "sefaz", "dev-key.pem"))
        corpo = ('<soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope"><soap12:Body><nfeDadosMsg '
                 'xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4"><consSitNFe xmlns='
                 '"http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ>'
                 "<chNFe>%s</chNFe></consSitNFe></nfeDadosMsg></soap12:Body></soap12:Envelope>" % nfce["chave"])
        pedido = urllib.request.Request("https://127.0.0.1:%d/ws/NFeConsultaProtocolo4" % (robo.inst.porta + 2),
                                        data=corpo.encode(), method="POST",
                                        headers={"Content-Type": "application/soap+xml; charset=utf-8"})
        with urllib.request.urlopen(pedido, context=contexto, timeout=30) as resposta:
            texto = resposta.read().decode()
        with open(os.path.join(robo.pasta, "consulta-autoridade.xml"), "w") as f:
            f.write(texto)
        prot = re.search(r"<nProt>(\d+)</nProt>", texto)
        if "<cStat>100</cStat>" not in texto or not prot or prot.group(1) != nfce["nProt"]:
            raise r.Falha("a autoridade local não tem a NFC-e %s autorizada sob o protocolo %s: %s"
                          % (nfce["chave"], nfce["nProt"], texto[:400]))


def lista(robo, principal, nfce):
    with robo.passo("Documentos Fiscais › NFC-e"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("NFC-e", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Emissão de NFC-e":
            raise r.Falha("NFC-e abriu %r" % robo.nome_de(janela))
    with robo.passo("a NFC-e do PDV na lista"):
        robo.espera(nfce["nNF"], "table cell", janela, prazo=30)
        robo.espera("CONSUMIDOR FINAL", "table cell", janela)
        robo.espera("Autorizada", "table cell", janela)
        robo.espera(re.compile(r"(R\$\s)?%s" % re.escape(sat.real(nfce["vNF"]))), "table cell", janela)
    return janela


def confere_danfce(robo, arquivo, nfce):
    with robo.passo("o DANFCe lido do PDF"):
        texto = subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True, text=True,
                               check=True).stdout
        with open(os.path.join(robo.pasta, "danfce.txt"), "w") as f:
            f.write(texto)
        shutil.copy(arquivo, os.path.join(robo.pasta, "danfce.pdf"))
        corrido = re.sub(r"\s+", " ", texto)
        digitos = re.sub(r"[.\-/]", "", corrido)
        if nfce["CNPJ"] not in digitos:
            raise r.Falha("o DANFCe não traz o CNPJ %s do emitente" % nfce["CNPJ"])
        esperados = [nfce["xNome"], p.em_quatro(nfce["chave"]), nfce["nProt"]] + nfce["itens"]
        for esperado in esperados:
            if esperado not in corrido:
                raise r.Falha("o DANFCe não traz %r" % esperado)
        if not re.search(r"\b0*%s\b" % nfce["nNF"], corrido):
            raise r.Falha("o DANFCe não traz o número %s" % nfce["nNF"])
        if sat.real(nfce["vNF"]) not in corrido:
            raise r.Falha("o DANFCe não traz o total %s" % sat.real(nfce["vNF"]))
        reforma = ibscbs(robo, nfce)
        for rotulo, chave in ((r"IBS R\$", "vIBS"), (r"CBS R\$", "vCBS"), (r"TOTAL C/ IBS, CBS E IS R\$", "vNFTot")):
            if reforma and not re.search(r"%s\s*%s" % (rotulo, re.escape(sat.real(reforma[chave]))), corrido):
                raise r.Falha("o DANFCe não traz %s %s" % (rotulo.replace("\\", ""), sat.real(reforma[chave])))
        # A receipt of the test environment says it has no fiscal value.
        if nfce["tpAmb"] == "2" and not re.search(r"HOMOLOGA[CÇ][AÃ]O", corrido, re.I):
            raise r.Falha("o DANFCe de homologação não diz que foi emitido em homologação")
        robo.mostra_conferido(arquivo, ["emitente %s, CNPJ %s" % (nfce["xNome"], nfce["CNPJ"]), "número " + nfce["nNF"],
                                        "chave " + p.em_quatro(nfce["chave"]), "protocolo " + nfce["nProt"],
                                        "total " + sat.real(nfce["vNF"])] + nfce["itens"] +
                              ["%s %s" % (k, sat.real(v)) for k, v in reforma.items()])
    with robo.passo("o QR code do DANFCe lido"):
        imagem = os.path.join(robo.pasta, "danfce")
        subprocess.run(["pdftoppm", "-r", "300", "-png", "-singlefile", arquivo, imagem], check=True)
        lidos = subprocess.run(["zbarimg", "-q", imagem + ".png"], capture_output=True, text=True).stdout
        qr = re.search(r"^QR-Code:\ufeff?(.*)$", lidos, re.M)
        if not qr:
            raise r.Falha("o QR code do DANFCe não se lê: %r" % lidos)
        if qr.group(1) != nfce["qrCode"]:
            raise r.Falha("o QR code lê %r; a NFC-e traz %r" % (qr.group(1), nfce["qrCode"]))
        parametros = qr.group(1).split("?p=", 1)[1].split("|")
        base = "|".join(parametros[:4])
        hash_ = hashlib.sha1((base + CSC).encode()).hexdigest().upper()
        if parametros[:3] != [nfce["chave"], "2", nfce["tpAmb"]] or parametros[4:] != [hash_]:
            raise r.Falha("o QR code traz %r; pela regra, %s|%s" % (parametros, base, hash_))


def por_email(robo, janela, nfce, destino):
    """Opções NFC-e › Enviar NFC-e por Email: the address asked, the message sent with the XML and
    the DANFCe's PDF attached."""
    correio = os.path.join(robo.inst.raiz, "Servidor", "correio")
    ja = set(glob.glob(os.path.join(correio, "*.eml")))
    with robo.passo("Opções NFC-e › Enviar NFC-e por Email"):
        robo.clica(robo.espera(nfce["nNF"], "table cell", janela))
        antes = robo.janelas()
        robo.menu("Opções NFC-e", "Enviar NFC-e por Email", janela)
        dialogo = robo.espera_janela_nova(antes)
        robo.preenche("Email de destino", destino, "text", dialogo)
        robo.foto("o endereço do cliente")
        robo.clica("OK", "push button", dialogo)
        robo.espera_sumir(dialogo)
    with robo.passo("a mensagem lida no correio"):
        fim = time.monotonic() + 60
        while True:
            novas = sorted(set(glob.glob(os.path.join(correio, "*.eml"))) - ja)
            if novas:
                break
            if time.monotonic() > fim:
                raise r.Falha("nenhuma mensagem chegou ao correio %s" % correio)
            time.sleep(0.3)
        with open(novas[0], "rb") as f:
            msg = email.message_from_binary_file(f, policy=email.policy.default)
        shutil.copy(novas[0], os.path.join(robo.pasta, "mensagem.eml"))
        if destino not in (msg["To"] or ""):
            raise r.Falha("a mensagem foi para %r, não para %s" % (msg["To"], destino))
        if msg["Subject"] != "NFC-e " + nfce["nNF"]:
            raise r.Falha("o assunto é %r, não 'NFC-e %s'" % (msg["Subject"], nfce["nNF"]))
        corpo = msg.get_body(("html", "plain")).get_content()
        for esperado in ("Número da NFC-e", nfce["nNF"], nfce["chave"]):
            if esperado not in corpo:
                raise r.Falha("o texto da mensagem não traz %r" % esperado)
        anexos = {a.get_filename(): a.get_content() for a in msg.iter_attachments()}
        xmls = [c for n, c in anexos.items() if n and n.lower().endswith(".xml")]
        pdfs = [c for n, c in anexos.items() if n and n.lower().endswith(".pdf")]
        if not xmls or not pdfs:
            raise r.Falha("a mensagem não traz o XML e o PDF da NFC-e: %r" % sorted(anexos))
        xml = xmls[0].decode() if isinstance(xmls[0], bytes) else xmls[0]
        if 'Id="NFe%s"' % nfce["chave"] not in xml or nfce["nProt"] not in xml:
            raise r.Falha("o XML anexado não é a NFC-e autorizada %s" % nfce["chave"])
        anexo = os.path.join(robo.pasta, "danfce-anexo.pdf")
        with open(anexo, "wb") as f:
            f.write(pdfs[0])
        texto = re.sub(r"\s+", " ", subprocess.run(["pdftotext", "-layout", anexo, "-"], capture_output=True,
                                                    text=True, check=True).stdout)
        if p.em_quatro(nfce["chave"]) not in texto:
            raise r.Falha("o PDF anexado não é o DANFCe da NFC-e %s" % nfce["chave"])
        robo.mostra_conferido(os.path.join(robo.pasta, "mensagem.eml"),
                              ["para " + destino, "assunto NFC-e " + nfce["nNF"], "o texto traz o número e a chave",
                               "anexos: " + ", ".join(sorted(n for n in anexos if n)),
                               "o XML anexado é a NFC-e autorizada, o PDF o seu DANFCe"])


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    nfce = nfce_do_pdv(robo)
    na_autoridade(robo, nfce)
    janela = lista(robo, principal, nfce)
    arquivo = sat.imprime_recibo(robo, janela, nfce["nNF"], "Opções NFC-e", "danfce.pdf")
    confere_danfce(robo, arquivo, nfce)
    por_email(robo, janela, nfce, "cliente.nfce@example.com")
    robo.tecla("Escape")
    robo.espera_sumir(janela)


if __name__ == "__main__":
    # The point of sale's NFC-e, written by scripts/run.
    os.environ["QUORVANE_PDV_NFCE"] = "1"
    r.principal(caminho)
