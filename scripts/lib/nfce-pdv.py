#!/usr/bin/env python3
"""The NFC-e the point-of-sale program leaves after a sale, for development and the robot user: this
system never issues an NFC-e (the point of sale does), so scripts/run writes one when asked
(QUORVANE_PDV_NFCE=1).

Writes to stdout the authorised receipt (nfeProc, layout 4.00, model 65) of the company given on the
command line, issued now in homologation, signed with the development certificate (enveloped XML-DSig
over infNFe, canonical XML 1.0, RSA-SHA1, by xmlsec1), with its consultation QR code by the NFC-e
QR code rule, version 2, online emission: the URL, then "?p=" and key|2|tpAmb|CSC id|hash, the hash
being the upper-case hexadecimal SHA-1 of key|2|tpAmb|CSC id followed by the CSC.

Usage: nfce-pdv.py KEY.pem CERT.pem CNPJ NAME IBGE-MUNICIPALITY NUMBER CSC-ID CSC
"""
import datetime
import hashlib
import os
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Decimal
from xml.sax.saxutils import escape

UF = {"31": "MG", "32": "ES", "35": "SP", "43": "RS"}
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


def main():
    chave_pem, cert_pem, cnpj, nome, municipio, numero, id_csc, csc = sys.argv[1:9]
    numero = int(numero)
    cuf = municipio[:2]
    url_qr, url_chave = CONSULTA.get(cuf, CONSULTA["35"])
    emissao = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).replace(microsecond=0)
    codigo = "%08d" % ((numero * 7919 + 40817) % 100000000)
    chave43 = cuf + emissao.strftime("%y%m") + cnpj + "65" + "001" + "%09d" % numero + "1" + codigo
    chave = chave43 + str(digito(chave43))
    dets, vprod = [], Decimal("0")
    for n, (cprod, cean, xprod, ncm, ucom, qcom, vun) in enumerate(ITENS, 1):
        v = centavos(Decimal(qcom) * Decimal(vun))
        vprod += v
        dets.append(
            '<det nItem="%d"><prod><cProd>%s</cProd><cEAN>%s</cEAN><xProd>%s</xProd><NCM>%s</NCM>'
            "<CFOP>5102</CFOP><uCom>%s</uCom><qCom>%s</qCom><vUnCom>%s</vUnCom><vProd>%s</vProd>"
            "<cEANTrib>%s</cEANTrib><uTrib>%s</uTrib><qTrib>%s</qTrib><vUnTrib>%s</vUnTrib><indTot>1</indTot>"
            "</prod><imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
            "<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"
            "<COFINS><COFINSOutr><CST>49</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS>"
            "</COFINSOutr></COFINS></imposto></det>"
            % (n, cprod, cean, escape(xprod), ncm, ucom, qcom, vun, v, cean, ucom, qcom, vun))
    dh = emissao.isoformat(timespec="seconds")
    inf = (
        '<infNFe versao="4.00" Id="NFe%s">'
        "<ide><cUF>%s</cUF><cNF>%s</cNF><natOp>VENDA AO CONSUMIDOR</natOp><mod>65</mod><serie>1</serie>"
        "<nNF>%d</nNF><dhEmi>%s</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>%s</cMunFG><tpImp>4</tpImp>"
        "<tpEmis>1</tpEmis><cDV>%s</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>"
        "<indIntermed>0</indIntermed><procEmi>0</procEmi><verProc>PDV 1.0</verProc></ide>"
        "<emit><CNPJ>%s</CNPJ><xNome>%s</xNome><enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro>"
        "<xBairro>CENTRO</xBairro><cMun>%s</cMun><xMun>MUNICIPIO</xMun><UF>%s</UF><CEP>37620000</CEP>"
        "<cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>0012345670011</IE><CRT>1</CRT></emit>%s"
        "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%s</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%s</vNF>"
        "</ICMSTot></total><transp><modFrete>9</modFrete></transp>"
        "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>%s</vPag></detPag></pag></infNFe>"
        % (chave, cuf, codigo, numero, dh, municipio, chave[-1], cnpj, escape(nome), municipio, UF.get(cuf, "SP"), "".join(dets),
           vprod, vprod, vprod))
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
    digest = nfe.split("<DigestValue>")[1].split("</DigestValue>")[0]
    prot = ('<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>PDV-HOM</verAplic><chNFe>%s</chNFe>'
            "<dhRecbto>%s</dhRecbto><nProt>3%s%s</nProt><digVal>%s</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
            % (chave, dh, cuf, emissao.strftime("%y") + "%010d" % numero, digest))
    sys.stdout.write('<?xml version="1.0" encoding="UTF-8"?><nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" '
                     'versao="4.00">%s%s</nfeProc>' % (nfe, prot))


if __name__ == "__main__":
    main()
