#!/usr/bin/env python3
"""The NFC-e the point-of-sale program leaves after a sale, for development and the robot user: this
system never issues an NFC-e (the point of sale does), so scripts/run writes one when asked
(QUORVANE_PDV_NFCE=1).

Writes to stdout the authorised receipt (nfeProc, layout 4.00, model 65) of the company given on the
command line, issued now in homologation, signed with the development certificate (enveloped XML-DSig
over infNFe, canonical XML 1.0, RSA-SHA1, by xmlsec1), with its consultation QR code by the NFC-e
QR code rule, version 2, online emission: the URL, then "?p=" and key|2|tpAmb|CSC id|hash, the hash
being the upper-case hexadecimal SHA-1 of key|2|tpAmb|CSC id followed by the CSC.

From 4 January 2027 the receipt carries the IBS and the CBS (Nota Técnica 2025.002-RTC, UB12-10: a
Simples Nacional company's notes too): each item's IBSCBS group (CST 000, classification 000001, the
base the item's value, no ICMS, PIS nor COFINS of its own under CSOSN 102), the state's and the
municipality's IBS at the law's 0.05 % each of 2027 and 2028 (LC 214/2025, art. 344) and the CBS at
QUORVANE_NFCE_PCBS (8.80 % by default, the development rate), each value rounded to the cent; the
item's vItem, IBSCBSTot with the items' sums and vNFTot. Where the installation's schema folder (SCHEMAS)
takes the Simples Nacional's regime of the IBS/CBS (emit/tpRegimeIBSCBS), the receipt names the regular
regime (3), the one these regular-rate groups belong to.

The receipt is sent to the local authority's synchronous reception (URL, NFeAutorizacao4), with the
development certificate as the client's and CA the authority's certificate; its protocol is the one the
authority answers. A refusal ends the script with the authority's code and reason, and nothing written.

The issuer's state registration is IE, or, where the company has none, a valid one of its state made up
for development (the authority checks its digits).

Usage: nfce-pdv.py KEY.pem CERT.pem CNPJ IE NAME IBGE-MUNICIPALITY NUMBER CSC-ID CSC URL CA.pem [SCHEMAS]
"""
import datetime
import hashlib
import os
import re
import ssl
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request
from decimal import ROUND_HALF_UP, Decimal
from xml.sax.saxutils import escape

UF = {"31": "MG", "32": "ES", "35": "SP", "43": "RS"}
# A state registration of each state whose check digits are right, for a company without its own.
IE_DESENVOLVIMENTO = {"31": "0623079040081", "35": "110042490114"}
# The consultation addresses each state publishes for homologation (QR code and the key's page).
CONSULTA = {
    "31": ("https://hportalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml",
           "https://hportalsped.fazenda.mg.gov.br/portalnfce"),
    "32": ("http://homologacao.sefaz.es.gov.br/ConsultaNFCe/qrcode.aspx", "http://www.sefaz.es.gov.br/nfce/consulta"),
    "35": ("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode",
           "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"),
    "43": ("https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx", "www.sefaz.rs.gov.br/nfce/consulta"),
}

# What the shop sold: code, GTIN, description, NCM, unit, quantity and unit price.
ITENS = [
    ("1001", "7891000100103", "CAFE TORRADO E MOIDO 500G", "09012100", "UN", "2.0000", "18.9000000000"),
    ("1002", "SEM GTIN", "PAO DE QUEIJO CONGELADO 1KG", "19059090", "KG", "1.2500", "32.0000000000"),
]


def digito(chave43):
    """Modulo 11, weights 2 to 9 from the right, 0 for a remainder under 2."""
    soma = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(chave43)))
    return 0 if soma % 11 < 2 else 11 - soma % 11


def centavos(v):
    return Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


# The rates of 2027 and 2028 (percent): the state's and the municipality's IBS by the law, the CBS the
# installation's.
P_IBS_UF = Decimal("0.05")
P_IBS_MUN = Decimal("0.05")
P_CBS = Decimal(os.environ.get("QUORVANE_NFCE_PCBS", "8.80"))


def ibscbs_item(vbc):
    """An item's IBSCBS group (TTribNFe of package 010e) in its schema's order, and its values."""
    g = dict(vBC=vbc, vIBSUF=centavos(vbc * P_IBS_UF / 100), vIBSMun=centavos(vbc * P_IBS_MUN / 100),
             vCBS=centavos(vbc * P_CBS / 100))
    g["vIBS"] = g["vIBSUF"] + g["vIBSMun"]
    xml = ("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>%s</vBC>"
           "<gIBSUF><pIBSUF>%.4f</pIBSUF><vIBSUF>%s</vIBSUF></gIBSUF>"
           "<gIBSMun><pIBSMun>%.4f</pIBSMun><vIBSMun>%s</vIBSMun></gIBSMun><vIBS>%s</vIBS>"
           "<gCBS><pCBS>%.4f</pCBS><vCBS>%s</vCBS></gCBS></gIBSCBS></IBSCBS>"
           % (vbc, P_IBS_UF, g["vIBSUF"], P_IBS_MUN, g["vIBSMun"], g["vIBS"], P_CBS, g["vCBS"]))
    return xml, g


def ibscbs_total(grupos):
    """IBSCBSTot (TIBSCBSMonoTot): the items' sums, nothing deferred, given back nor presumed."""
    soma = {k: sum((g[k] for g in grupos), Decimal("0.00")) for k in ("vBC", "vIBSUF", "vIBSMun", "vIBS", "vCBS")}
    xml = ("<IBSCBSTot><vBCIBSCBS>%s</vBCIBSCBS><gIBS>"
           "<gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>%s</vIBSUF></gIBSUF>"
           "<gIBSMun><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSMun>%s</vIBSMun></gIBSMun>"
           "<vIBS>%s</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS>"
           "<gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>%s</vCBS><vCredPres>0.00</vCredPres>"
           "<vCredPresCondSus>0.00</vCredPresCondSus></gCBS></IBSCBSTot>"
           % (soma["vBC"], soma["vIBSUF"], soma["vIBSMun"], soma["vIBS"], soma["vCBS"]))
    return xml, soma


def regime_no_schema(pasta):
    """Whether the installation's NF-e layout takes emit/tpRegimeIBSCBS."""
    try:
        with open(os.path.join(pasta, "leiauteNFe_v4.00.xsd"), encoding="utf-8") as f:
            return 'name="tpRegimeIBSCBS"' in f.read()
    except OSError:
        return False


def autoriza(url, cert_pem, chave_pem, ca_pem, nfe):
    """The receipt through the local authority's synchronous reception: its protNFe, or the refusal."""
    envelope = ('<?xml version="1.0" encoding="UTF-8"?><soap12:Envelope xmlns:soap12='
                '"http://www.w3.org/2003/05/soap-envelope"><soap12:Body><nfeDadosMsg xmlns='
                '"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"><enviNFe xmlns='
                '"http://www.portalfiscal.inf.br/nfe" versao="4.00"><idLote>1</idLote><indSinc>1</indSinc>%s'
                "</enviNFe></nfeDadosMsg></soap12:Body></soap12:Envelope>" % nfe)
    contexto = ssl.create_default_context(cafile=ca_pem)
    contexto.check_hostname = False
    contexto.load_cert_chain(cert_pem, chave_pem)
    pedido = urllib.request.Request(url, data=envelope.encode("utf-8"), method="POST", headers={
        "Content-Type": 'application/soap+xml; charset=utf-8; action='
                        '"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote"'})
    with urllib.request.urlopen(pedido, context=contexto, timeout=30) as r:
        resposta = r.read().decode("utf-8")
    prot = re.search(r"<protNFe\b.*?</protNFe>", resposta, re.S)
    cstat = re.search(r"<cStat>(\d+)</cStat>", prot.group(0) if prot else resposta)
    motivo = re.search(r"<xMotivo>([^<]*)</xMotivo>", prot.group(0) if prot else resposta)
    if not prot or not cstat or cstat.group(1) not in ("100", "150"):
        raise SystemExit("the local authority refused the point-of-sale NFC-e: %s %s"
                         % (cstat.group(1) if cstat else "?", motivo.group(1) if motivo else resposta[:300]))
    return prot.group(0)


def main():
    chave_pem, cert_pem, cnpj, ie, nome, municipio, numero, id_csc, csc, url, ca_pem = sys.argv[1:12]
    schemas = sys.argv[12] if len(sys.argv) > 12 else ""
    numero = int(numero)
    cuf = municipio[:2]
    ie = re.sub(r"\D", "", ie) or IE_DESENVOLVIMENTO.get(cuf, IE_DESENVOLVIMENTO["35"])
    url_qr, url_chave = CONSULTA.get(cuf, CONSULTA["35"])
    emissao = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).replace(microsecond=0)
    codigo = "%08d" % ((numero * 7919 + 40817) % 100000000)
    chave43 = cuf + emissao.strftime("%y%m") + cnpj + "65" + "001" + "%09d" % numero + "1" + codigo
    chave = chave43 + str(digito(chave43))
    reforma = emissao.date() >= datetime.date(2027, 1, 4)
    dets, vprod, grupos = [], Decimal("0"), []
    for n, (cprod, cean, xprod, ncm, ucom, qcom, vun) in enumerate(ITENS, 1):
        v = centavos(Decimal(qcom) * Decimal(vun))
        vprod += v
        ibscbs, vitem = "", ""
        if reforma:
            ibscbs, g = ibscbs_item(v)
            grupos.append(g)
            vitem = "<vItem>%s</vItem>" % (v + g["vIBS"] + g["vCBS"])
        dets.append(
            '<det nItem="%d"><prod><cProd>%s</cProd><cEAN>%s</cEAN><xProd>%s</xProd><NCM>%s</NCM>'
            "<CFOP>5102</CFOP><uCom>%s</uCom><qCom>%s</qCom><vUnCom>%s</vUnCom><vProd>%s</vProd>"
            "<cEANTrib>%s</cEANTrib><uTrib>%s</uTrib><qTrib>%s</qTrib><vUnTrib>%s</vUnTrib><indTot>1</indTot>"
            "</prod><imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
            "<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"
            "<COFINS><COFINSOutr><CST>49</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS>"
            "</COFINSOutr></COFINS>%s</imposto>%s</det>"
            % (n, cprod, cean, escape(xprod), ncm, ucom, qcom, vun, v, cean, ucom, qcom, vun, ibscbs, vitem))
    totais, vnftot = "", ""
    if reforma:
        totais, soma = ibscbs_total(grupos)
        vnftot = "<vNFTot>%s</vNFTot>" % (vprod + soma["vIBS"] + soma["vCBS"])
    regime = "<tpRegimeIBSCBS>3</tpRegimeIBSCBS>" if reforma and regime_no_schema(schemas) else ""
    dh = emissao.isoformat(timespec="seconds")
    inf = (
        '<infNFe versao="4.00" Id="NFe%s">'
        "<ide><cUF>%s</cUF><cNF>%s</cNF><natOp>VENDA AO CONSUMIDOR</natOp><mod>65</mod><serie>1</serie>"
        "<nNF>%d</nNF><dhEmi>%s</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>%s</cMunFG><tpImp>4</tpImp>"
        "<tpEmis>1</tpEmis><cDV>%s</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>"
        "<indIntermed>0</indIntermed><procEmi>0</procEmi><verProc>PDV 1.0</verProc></ide>"
        "<emit><CNPJ>%s</CNPJ><xNome>%s</xNome><enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro>"
        "<xBairro>CENTRO</xBairro><cMun>%s</cMun><xMun>MUNICIPIO</xMun><UF>%s</UF><CEP>37620000</CEP>"
        "<cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>%s</IE><CRT>1</CRT>%s</emit>%s"
        "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%s</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%s</vNF>"
        "</ICMSTot>%s%s</total><transp><modFrete>9</modFrete></transp>"
        "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>%s</vPag></detPag></pag></infNFe>"
        % (chave, cuf, codigo, numero, dh, municipio, chave[-1], cnpj, escape(nome), municipio, UF.get(cuf, "SP"),
           ie, regime, "".join(dets), vprod, vprod, totais, vnftot, vprod))
    id_token = str(int(id_csc))
    base = "%s|2|2|%s" % (chave, id_token)
    qr = "%s?p=%s|%s" % (url_qr, base, hashlib.sha1((base + csc).encode()).hexdigest().upper())
    supl = "<infNFeSupl><qrCode><![CDATA[%s]]></qrCode><urlChave>%s</urlChave></infNFeSupl>" % (qr, url_chave)
    assinatura = (
        '<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>'
        '<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>'
        '<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>'
        '<Reference URI="#NFe%s"><Transforms>'
        '<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>'
        '<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>'
        '<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue></DigestValue>'
        "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate/>"
        "</X509Data></KeyInfo></Signature>" % chave)
    with tempfile.TemporaryDirectory() as pasta:
        modelo = os.path.join(pasta, "nfce.xml")
        with open(modelo, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?><NFe xmlns="http://www.portalfiscal.inf.br/nfe">%s%s%s</NFe>'
                    % (inf, supl, assinatura))
        assinado = subprocess.run(["xmlsec1", "--sign", "--privkey-pem", chave_pem + "," + cert_pem,
                                   "--id-attr:Id", "infNFe", modelo], check=True, capture_output=True,
                                  text=True).stdout
    nfe = assinado[assinado.index("<NFe"):].strip()
    prot = autoriza(url, cert_pem, chave_pem, ca_pem, nfe)
    sys.stdout.write('<?xml version="1.0" encoding="UTF-8"?><nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" '
                     'versao="4.00">%s%s</nfeProc>' % (nfe, prot))


if __name__ == "__main__":
    main()
