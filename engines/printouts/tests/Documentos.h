/*
 * Builds complete notes in memory and turns printed PDFs back into text that a test can search.
 * Documento fills a note through PreencherItem, so a test changes only the fields it is about.
 * TextoPDF and CodigosPDF both go through Executar and need pdftotext, pdftoppm and zbarimg to be
 * installed. Everything is inline because several test sources include this header.
 */
#pragma once

// NF-e and NFC-e documents built in code for the printout tests (the same data as the NF-e
// engine's golden documents), and small helpers to read the PDFs back.
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/core/ssl/Signature.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <string>

namespace printouts::teste {

using namespace nfe;

inline constexpr const char* kCNPJEmit = "11222333000181";
inline constexpr const char* kCPFDest = "12345678909";
inline constexpr int kMunicipioSP = 3550308;

// The amounts agree with each other: 2 x 50.125 = 100.25, and 18% of that is 18.045, kept as
// 18.05. Tests expect totals worked out from these numbers, so change them together. The name
// holds &, < and > to show that such characters survive printing.
inline void PreencherItem(TDetCollectionItem& d, int nItem) {
  TProd& p = d.Prod;
  p.nItem = nItem;
  p.cProd = "P" + std::to_string(nItem);
  // Only the first item has a bar code; the others cover the empty case.
  p.cEAN = nItem == 1 ? "7891234567895" : "";
  p.xProd = "PRODUTO DE TESTE " + std::to_string(nItem) + " & CIA <A>";
  p.NCM = "84713012";
  p.CFOP = "5102";
  p.uCom = "UN";
  p.qCom = Currency::FromInt(2);
  p.vUnCom = 50.125;
  p.vProd = Currency::FromDouble(100.25);
  p.cEANTrib = p.cEAN;
  p.uTrib = "UN";
  p.qTrib = Currency::FromInt(2);
  p.vUnTrib = 50.125;
  d.Imposto.vTotTrib = Currency::FromDouble(12.34);
  d.Imposto.ICMS.CST = cst00;
  d.Imposto.ICMS.vBC = Currency::FromDouble(100.25);
  d.Imposto.ICMS.pICMS = Currency::FromInt(18);
  d.Imposto.ICMS.vICMS = Currency::FromDouble(18.05);
}

// An authorised NF-e (55) or NFC-e (65) of layout 4.00 with `itens` items.
inline std::unique_ptr<TNFe> Documento(int modelo, int itens = 1) {
  auto nota = std::make_unique<TNFe>();
  TNFe& n = *nota;
  n.infNFe.Versao = 4.00;
  TIde& ide = n.Ide;
  ide.cUF = 35;
  ide.cNF = 12345678;
  ide.natOp = "VENDA DE MERCADORIA";
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = 4321;
  ide.dEmi = dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15);
  ide.dSaiEnt = dfe::EncodeDateTime(2024, 5, 17, 11, 0, 0);
  ide.tpNF = tnSaida;
  ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
  ide.tpEmis = teNormal;
  ide.tpAmb = taProducao;
  // The key is computed once from the fields set above, and both the ID and the protocol use it. A
  // test that later changes ide, for example tpEmis, keeps the old key.
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, ide.dEmi, kCNPJEmit, ide.serie, ide.nNF, 1, ide.cNF, modelo);
  n.infNFe.ID = "NFe" + chave;
  TEmit& e = n.Emit;
  e.CNPJCPF = kCNPJEmit;
  e.xNome = "EMPRESA DE TESTE LTDA";
  e.xFant = "TESTE";
  e.EnderEmit.xLgr = "RUA DAS FLORES";
  e.EnderEmit.nro = "100";
  e.EnderEmit.xBairro = "CENTRO";
  e.EnderEmit.cMun = kMunicipioSP;
  e.EnderEmit.xMun = "SAO PAULO";
  e.EnderEmit.UF = "SP";
  e.EnderEmit.CEP = 1001000;
  e.EnderEmit.fone = "(11) 3333-4444";
  e.IE = "123.456.789.110";
  e.CRT = crtRegimeNormal;
  TDest& d = n.Dest;
  // Model 65 leaves the recipient empty, which is what makes the receipt print an unidentified
  // consumer; tests that need a named one fill Dest themselves.
  if (modelo == 55) {
    d.CNPJCPF = kCPFDest;
    d.xNome = "JOSE DA SILVA";
    d.EnderDest.xLgr = "AVENIDA PAULISTA";
    d.EnderDest.nro = "1000";
    d.EnderDest.xCpl = "APTO 12";
    d.EnderDest.xBairro = "BELA VISTA";
    d.EnderDest.xMun = "SAO PAULO";
    d.EnderDest.UF = "SP";
    d.EnderDest.CEP = 1310100;
  }
  for (int i = 1; i <= itens; ++i) PreencherItem(n.Det.New(), i);
  // Totals are the item amounts times itens, so two items give 200.50 in products and 24.68 in
  // taxes. A test that alters an item must alter the total too.
  n.Total.ICMSTot.vBC = Currency::FromDouble(100.25) * itens;
  n.Total.ICMSTot.vICMS = Currency::FromDouble(18.05) * itens;
  n.Total.ICMSTot.vProd = Currency::FromDouble(100.25) * itens;
  n.Total.ICMSTot.vNF = Currency::FromDouble(100.25) * itens;
  n.Total.ICMSTot.vTotTrib = Currency::FromDouble(12.34) * itens;
  n.Transp.modFrete = modelo == 65 ? mfSemFrete : mfContaEmitente;
  // The payments fit a one-item note: 60 + 50 - 9.75 = 100.25. They do not grow with itens. Cash
  // comes first and the card second, and tests reach the card as pag[1].
  TpagCollectionItem& dinheiro = n.pag.New();
  dinheiro.tPag = fpDinheiro;
  dinheiro.vPag = Currency::FromInt(60);
  TpagCollectionItem& cartao = n.pag.New();
  cartao.tPag = fpCartaoCredito;
  cartao.vPag = Currency::FromInt(50);
  cartao.tBand = bcMasterCard;
  cartao.cAut = "AUT123";
  n.pag.vTroco = Currency::FromDouble(9.75);
  n.InfAdic.infCpl = "PEDIDO 123";
  n.signature().DigestValue = "AAECAwQFBgcICQoLDA0ODxAREhM=";
  TProcNFe& p = n.procNFe();
  p.chNFe = chave;
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso da NF-e";
  p.nProt = "135240000012345";
  p.dhRecbto = dfe::EncodeDateTime(2024, 5, 17, 10, 31, 0);
  // Only the consumer receipt carries a QR code, and its text includes the key computed above.
  if (modelo == 65) {
    n.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + chave + "|2|1|1|" +
                          "3A5B7C9D1E2F3A4B5C6D7E8F9A0B1C2D3E4F5A6B";
    n.infNFeSupl.urlChave = "https://www.nfce.fazenda.sp.gov.br/consulta";
  }
  return nota;
}

// Skips the "NFe" prefix of the ID, leaving the bare key; an ID shorter than three characters
// makes substr throw.
inline std::string Chave(const TNFe& n) { return n.infNFe.ID.substr(3); }

inline QString Artefatos() {
  QDir().mkpath(QV_PRINTOUTS_ARTEFACTS);
  return QString(QV_PRINTOUTS_ARTEFACTS);
}

// Waits up to 60 seconds and returns standard output alone. A program that cannot be started gives
// an empty string, so a missing tool shows up as a failed text check in the calling test.
inline std::string Executar(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// The final "-" sends the text to standard output instead of a file, and -layout keeps columns
// side by side as on the page.
inline std::string TextoPDF(const std::string& arquivo) {
  return Executar("pdftotext", {"-layout", QString::fromStdString(arquivo), "-"});
}

// Renders page `pagina` of a PDF at 300 dpi into the artefacts folder and decodes its codes.
inline std::string CodigosPDF(const std::string& arquivo, const QString& nomePNG, int pagina = 1) {
  // The base has no extension because pdftoppm adds ".png" itself; -singlefile stops it from
  // adding a page number, so the name read below is known.
  const QString base = Artefatos() + "/" + nomePNG;
  Executar("pdftoppm", {"-png", "-r", "300", "-singlefile", "-f", QString::number(pagina), "-l", QString::number(pagina),
                        QString::fromStdString(arquivo), base});
  // zbarimg puts the symbology before each decoded text, as in "QR-Code:" or "CODE-128:", and the
  // tests match on that prefix.
  return Executar("zbarimg", {"-q", base + ".png"});
}

}  // namespace printouts::teste
