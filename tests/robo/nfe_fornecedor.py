"""A supplier's NF-e as the supplier's system would hand it over: the authorised note (nfeProc, layout
4.00) of a supplier in Minas Gerais to the install's company, signed as the layout asks (enveloped
XML-DSig over infNFe, canonical XML 1.0, RSA-SHA1) with a certificate of the supplier's own, made here
with openssl and signed with xmlsec1.

Every figure of the note follows the layout's rules: the access key's fields and its modulo-11 digit,
vProd = qCom x vUnCom rounded to the cent, the totals the sums of the items."""
import os
import subprocess

import principal as p
from decimal import ROUND_HALF_UP, Decimal
from xml.sax.saxutils import escape


def digito_cnpj(base):
    """The Receita Federal's modulo-11 check digits of a 12-digit CNPJ base."""
    def dv(numeros):
        pesos = list(range(len(numeros) - 7, 1, -1)) + list(range(9, 1, -1))
        resto = sum(int(d) * p for d, p in zip(numeros, pesos)) % 11
        return "0" if resto < 2 else str(11 - resto)

    primeiro = dv(base)
    return base + primeiro + dv(base + primeiro)


def gtin13(doze):
    """GS1's check digit of an EAN-13: weights 1 and 3 alternating from the left."""
    soma = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(doze))
    return doze + str((10 - soma % 10) % 10)


def centavos(v):
    return Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def ibscbs(g):
    """An item's IBSCBS group (TTribNFe of package 010e), in its schema's order."""
    return ("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>%s</vBC>"
            "<gIBSUF><pIBSUF>0.0500</pIBSUF><vIBSUF>%s</vIBSUF></gIBSUF>"
            "<gIBSMun><pIBSMun>0.0500</pIBSMun><vIBSMun>%s</vIBSMun></gIBSMun><vIBS>%s</vIBS>"
            "<gCBS><pCBS>8.8000</pCBS><vCBS>%s</vCBS></gCBS></gIBSCBS></IBSCBS>"
            % (g["vBC"], g["vIBSUF"], g["vIBSMun"], g["vIBSUF"] + g["vIBSMun"], g["vCBS"]))


def ibscbs_total(grupos):
    """The note's IBSCBSTot (TIBSCBSMonoTot), the items' sums, nothing deferred, given back or presumed."""
    soma = {k: sum((g[k] for g in grupos), Decimal("0.00")) for k in ("vBC", "vIBSUF", "vIBSMun", "vCBS")}
    return ("<IBSCBSTot><vBCIBSCBS>%s</vBCIBSCBS><gIBS>"
            "<gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>%s</vIBSUF></gIBSUF>"
            "<gIBSMun><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSMun>%s</vIBSMun></gIBSMun>"
            "<vIBS>%s</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS>"
            "<gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>%s</vCBS><vCredPres>0.00</vCredPres>"
            "<vCredPresCondSus>0.00</vCredPresCondSus></gCBS></IBSCBSTot>"
            % (soma["vBC"], soma["vIBSUF"], soma["vIBSMun"], soma["vIBSUF"] + soma["vIBSMun"], soma["vCBS"]))


def nota(pasta, emitente, destinatario, itens, numero, emissao, codigo="12345678"):
    """Writes the signed nfeProc under pasta and returns (path, key, totals). itens: dicts with cProd,
    cEAN, xProd, NCM, CFOP, uCom, qCom (text with a dot), vUnCom (text with a dot)."""
    ano_mes = emissao.strftime("%y%m")
    chave43 = "31" + ano_mes + emitente["cnpj"] + "55" + "001" + "%09d" % numero + "1" + codigo
    chave = chave43 + str(p.digito_chave(chave43))
    dets, vprod = [], Decimal("0")
    for n, i in enumerate(itens, 1):
        v = centavos(Decimal(i["qCom"]) * Decimal(i["vUnCom"]))
        vprod += v
        # Simples Nacional's CSOSN 101 (with credit) is not used: the supplier is a normal taxpayer
        # whose ICMS here is CST 00 at 18 % (Minas Gerais' internal rate), on the item's value.
        icms = centavos(v * Decimal("0.18"))
        i["vProd"], i["vICMS"] = v, icms
        # The IBS and the CBS a normal taxpayer's note owes from 2026 (Lei Complementar 214/2025; the NF-e's
        # technical note 2025.002-RTC, rule UB12-10), full taxation (CST 000, classification 000001), on
        # the item's value less its ICMS (art. 12, § 2): the IBS of 2027 at 0.05 % a sphere (art. 344),
        # the CBS at the 8.8 % the development installation holds, since no act has fixed 2027's yet.
        base = v - icms
        i["ibs"] = {"vBC": base, "vIBSUF": centavos(base * Decimal("0.0005")),
                    "vIBSMun": centavos(base * Decimal("0.0005")), "vCBS": centavos(base * Decimal("0.088"))}
        dets.append(
            '<det nItem="%d"><prod><cProd>%s</cProd><cEAN>%s</cEAN><xProd>%s</xProd><NCM>%s</NCM>'
            "<CFOP>%s</CFOP><uCom>%s</uCom><qCom>%s</qCom><vUnCom>%s</vUnCom><vProd>%s</vProd>"
            "<cEANTrib>%s</cEANTrib><uTrib>%s</uTrib><qTrib>%s</qTrib><vUnTrib>%s</vUnTrib><indTot>1</indTot>"
            "</prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%s</vBC>"
            "<pICMS>18.00</pICMS><vICMS>%s</vICMS></ICMS00></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS>"
            "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>%s</imposto></det>"
            % (n, i["cProd"], i["cEAN"], escape(i["xProd"]), i["NCM"], i["CFOP"], i["uCom"], i["qCom"],
               i["vUnCom"], v, i["cEAN"], i["uCom"], i["qCom"], i["vUnCom"], v, icms, ibscbs(i["ibs"])))
    vicms = sum(i["vICMS"] for i in itens)
    # The time with its offset, as the layout's UTC-based dates are written (emissao carries its zone).
    dh = emissao.isoformat(timespec="seconds")
    e, d = emitente, destinatario
    inf = (
        '<infNFe versao="4.00" Id="NFe%s">'
        "<ide><cUF>31</cUF><cNF>%s</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie>"
        "<nNF>%d</nNF><dhEmi>%s</dhEmi><dhSaiEnt>%s</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest>"
        "<cMunFG>%s</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%s</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe>"
        "<indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide>"
        "<emit><CNPJ>%s</CNPJ><xNome>%s</xNome><xFant>%s</xFant><enderEmit><xLgr>%s</xLgr><nro>%s</nro>"
        "<xBairro>%s</xBairro><cMun>%s</cMun><xMun>%s</xMun><UF>MG</UF><CEP>%s</CEP><cPais>1058</cPais>"
        "<xPais>BRASIL</xPais><fone>%s</fone></enderEmit><IE>%s</IE><CRT>3</CRT></emit>"
        "<dest><CNPJ>%s</CNPJ><xNome>%s</xNome><enderDest><xLgr>%s</xLgr><nro>%s</nro><xBairro>%s</xBairro>"
        "<cMun>%s</cMun><xMun>%s</xMun><UF>MG</UF><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"
        "<indIEDest>9</indIEDest></dest>%s"
        "<total><ICMSTot><vBC>%s</vBC><vICMS>%s</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%s</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%s</vNF>"
        "</ICMSTot>%s</total><transp><modFrete>9</modFrete></transp>"
        "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>%s</vPag></detPag></pag></infNFe>"
        % (chave, codigo, numero, dh, dh, e["cMun"], chave[-1], e["cnpj"], escape(e["xNome"]), escape(e["xFant"]),
           e["xLgr"], e["nro"], e["xBairro"], e["cMun"], e["xMun"], e["CEP"], e["fone"], e["IE"], d["cnpj"],
           escape(d["xNome"]), d["xLgr"], d["nro"], d["xBairro"], d["cMun"], d["xMun"], "".join(dets), vprod, vicms,
           vprod, vprod, ibscbs_total([i["ibs"] for i in itens]), vprod))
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
    nfe = '<NFe xmlns="http://www.portalfiscal.inf.br/nfe">%s%s</NFe>' % (inf, assinatura)
    modelo = os.path.join(pasta, "modelo.xml")
    with open(modelo, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>' + nfe)
    chave_pem, cert_pem = os.path.join(pasta, "fornecedor.key"), os.path.join(pasta, "fornecedor.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30",
                    "-subj", "/CN=%s:%s" % (e["xNome"], e["cnpj"]), "-keyout", chave_pem, "-out", cert_pem],
                   check=True, capture_output=True)
    assinado = subprocess.run(["xmlsec1", "--sign", "--privkey-pem", chave_pem + "," + cert_pem,
                               "--id-attr:Id", "infNFe", modelo], check=True, capture_output=True,
                              text=True).stdout
    nfe_assinada = assinado[assinado.index("<NFe"):].strip()
    digest = nfe_assinada.split("<DigestValue>")[1].split("</DigestValue>")[0]
    prot = ('<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chNFe>%s</chNFe>'
            "<dhRecbto>%s</dhRecbto><nProt>131%s</nProt><digVal>%s</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
            % (chave, dh, emissao.strftime("%y") + "%010d" % numero, digest))
    caminho = os.path.join(pasta, chave + "-nfe.xml")
    with open(caminho, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?><nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" '
                'versao="4.00">%s%s</nfeProc>' % (nfe_assinada, prot))
    # The signature verified as any receiver verifies it, before the program is given the file.
    subprocess.run(["xmlsec1", "--verify", "--id-attr:Id", "infNFe", "--enabled-key-data", "x509",
                    "--insecure", caminho], check=True, capture_output=True)
    return caminho, chave, {"vProd": vprod, "vICMS": vicms, "vNF": vprod}
