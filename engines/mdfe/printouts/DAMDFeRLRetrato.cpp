/*
 * Lays out a manifest as a printed report, band by band, and prepares that report for its uses.
 * detail_damdfe::Montar reads the manifest and the printout settings and adds the bands;
 * Relatorios does so for each manifest of a list and then applies the scale. From there the paths
 * part: a print job gets the printout's margins, a PDF file gets margins, title and keywords and
 * is rendered, and a stream gets title and keywords but keeps the layout's margins. No state is
 * kept between calls.
 */
#include "engines/mdfe/printouts/DAMDFeRLRetrato.h"

#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/printouts/MDFeDAMDFeRL.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace printouts {

namespace detail_damdfe {

using namespace layout;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::Pages;
namespace dc = dfeConversao;

constexpr std::uint32_t kAzul = 0xDDEEFF;
constexpr std::uint32_t kPrata = 0xC0C0C0;

std::string Numero(int n) { return FormatarFloat("000,000,000", n); }

// Skips the first four characters of the Id and takes up to 44 after them, so "MDFe" plus 44
// digits gives the bare key. The size test comes first because substr throws when its start lies
// beyond the end; a shorter Id gives an empty key.
std::string Chave(const pmdfeMDFe::TMDFe& m) {
  const std::string& id = m.infMDFe.Id;
  return id.size() > 4 ? id.substr(4, 44) : std::string();
}

// Sets a hyphen after the third character of a full plate: "abc1d23" becomes "ABC-1D23". With
// fewer than seven characters the text is put in capitals and left without a hyphen.
std::string Placa(const std::string& p) {
  const std::string s = qv::text::Maiusculas(p);
  return s.size() >= 7 ? s.substr(0, 3) + "-" + s.substr(3, 4) : s;
}

// The portal host of the service file, as the QR code's address carries it.
std::string HostPortal(const pmdfeMDFe::TMDFe& m) {
  std::string q(qv::text::Apara(m.infMDFeSupl.qrCodMDFe));
  const auto p = q.find("://");
  if (p != std::string::npos) q = q.substr(p + 3);
  q = q.substr(0, q.find('/'));
  return q.empty() ? "dfe-portal.svrs.rs.gov.br" : q;
}

// Draws a filled box with a small title over a bold value and returns the value's label. Heights
// follow from the font sizes: with 7 and 7 points the title is 10.5 high, the value starts at y +
// 13.5 and ends at y + 24.7, inside the boxes of height 32 used below. Larger fonts need a higher
// box.
Element& Caixa(Band& b, const std::string& nome, double x, double y, double w, double h, const std::string& titulo,
               const std::string& valor, std::uint32_t fundo, double ptTitulo = 6, double ptValor = 8) {
  b.Box(x, y, w, h, fundo, 0);
  b.Label("", x + 2, y + 2, w - 4, ptTitulo * 1.5, titulo, Fonte(ptTitulo), Align::Center);
  return b.Label(nome, x + 2, y + 3 + ptTitulo * 1.5, w - 4, ptValor * 1.6, valor, Fonte(ptValor, true), Align::Center);
}

std::string Juntar(const std::vector<std::string>& l) {
  std::string t;
  // The separator goes in front of a string once there is text before it, so the result never
  // gains a line break at its end.
  for (const std::string& s : l) t += (t.empty() ? "" : "\n") + s;
  return t;
}

// Builds the whole report of one manifest. Horizontal positions are counted from the left edge or
// back from W, and each band has a fixed height that its elements must fit, so moving an element
// down may call for a higher band as well.
report::Report Montar(const TMDFeDAMDFeRL& d, const pmdfeMDFe::TMDFe& m) {
  report::Report r;
  r.margins = {7, 7, 7, 7};
  r.title = "Manifesto Eletrônico de Documentos Fiscais - MDF-e";
  r.author = d.Sistema;
  // The width is read after the margins are set, then rounded down and reduced by one: 720.6 would
  // give 719.
  const double W = std::floor(r.ContentWidth()) - 1;
  const std::string chave = Chave(m);

  // 1. Manifest data, every page.
  Band& b1 = r.AddBand("rlb_1_DadosManifesto", BandKind::PageHeader, 187);
  const pmdfeMDFe::TenderEmit& en = m.emit.enderEmit;
  std::string l1 = en.xLgr;
  if (!qv::text::Apara(en.xBairro).empty()) l1 += ", " + en.xBairro;
  // A number of "0" stands for no number and is left off, so "RUA A" in "CENTRO" prints as "RUA A,
  // CENTRO".
  if (en.nro != "0") l1 += ", " + en.nro;
  std::vector<std::string> linhas{l1};
  if (!qv::text::Apara(en.xCpl).empty()) linhas.push_back(en.xCpl);
  linhas.push_back(en.xMun + " - " + en.UF + "   CEP: " + FormatarCEP(en.CEP));
  const std::string doc = qv::text::SemMascaraDocumento(m.emit.CNPJCPF);
  // The mask is taken off first so that the length tells the kind: 11 digits of a CPF against 14
  // of a CNPJ. With the dots and hyphen left in, a CPF would have 14 characters and be labelled as
  // a CNPJ.
  linhas.push_back((doc.size() > 11 ? "CNPJ: " : "CPF: ") + FormatarCNPJouCPF(doc) + "   IE: " + m.emit.IE);
  linhas.push_back("TEL.: " + FormatarFone(en.fone));
  linhas.push_back(d.Site + "  " + d.Email);
  // The 170 units kept free on the right hold the QR code, which starts at W - 164 and is 162
  // wide.
  const double wEmit = W - 170;
  DfeMontarEmitente(b1, d,
                    {.x = 0, .y = 0, .w = wEmit, .h = 100, .logoW = 121, .logoH = 87, .fonteNome = Fonte(10, true),
                     .fonteLinhas = Fonte(6), .alinhamento = Align::Left,
                     .expandido = {.x = 2, .y = 3, .w = 317, .h = 163}},
                    m.emit.xNome, linhas);
  b1.Label("", 0, 110, 90, 18, "DAMDFE", Fonte(12, true));
  b1.Label("", 92, 112, wEmit - 92, 14, "Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais", Fonte(9));
  b1.Add(DfeQrCode("imgQRCode", m.infMDFeSupl.qrCodMDFe, W - 164, 2, 162, 136));
  const double yb = 145, hb = 38;
  // Widths, titles, values and element names are parallel arrays, and the loop below counts to 7.
  // A new column must be added to all of them at the same position and to the loop limit.
  const double ws[] = {50, 45, 95, 55, 150, 75, 75};
  const char* const ts[] = {"MODELO", "SÉRIE", "NÚMERO", "FOLHA", "DATA E HORA DE EMISSÃO", "UF Carrega", "UF Descar."};
  // The page marks stay in the text as placeholders, because the number of pages is not known
  // while the bands are being built.
  const std::string vs[] = {m.Ide.modelo, FormatarFloat("000", m.Ide.serie), Numero(m.Ide.nMDF), "0{PAGE}/0{PAGES}",
                            FormatarDataHora(m.Ide.dhEmi), m.Ide.UFIni, m.Ide.UFFim};
  const char* const ns[] = {"rllModelo", "rllSerie", "rllNumeroMDFe", "rllPageNumber", "rllEmissao", "rllUFCarrega",
                            "rllUFDescarrega"};
  double xb = 0;
  for (int i = 0; i < 7; ++i) {
    // Each box is drawn 3 narrower than its column while xb moves on by the full width, which
    // leaves the gap between boxes: the first runs from 0 to 47 and the second starts at 50.
    Caixa(b1, ns[i], xb, yb, ws[i] - 3, hb, ts[i], vs[i], kAzul);
    xb += ws[i];
  }

  // 2. Modal, totals, protocol and key, first page.
  Band& b2 = r.AddBand("rlb_2", BandKind::PageHeader, 128, Pages::First);
  static const char* const kModal[] = {"MODAL RODOVIÁRIO DE CARGA", "MODAL AÉREO DE CARGA", "MODAL AQUAVIÁRIO DE CARGA",
                                       "MODAL FERROVIÁRIO DE CARGA"};
  // The modal serves as the index, so the texts must stand in the order of its enumeration. The
  // cap at 3 keeps a higher value from reading past the fourth text.
  b2.Label("rllModal", 0, 2, 326, 12, kModal[std::min<int>(m.Ide.modal, 3)], Fonte(8, true), Align::Center);
  // One box serves two counts: as soon as the manifest lists other manifests, their number takes
  // the place of the NF-e count, title included.
  const bool mdfes = m.tot.qMDFe > 0;
  Caixa(b2, "rllqCTe", 0, 16, 105, 32, "QTDE CT-e", std::to_string(m.tot.qCTe), kCinza, 7, 7);
  Caixa(b2, "rllqNFe", 110, 16, 105, 32, mdfes ? "QTDE MDF-e" : "QTDE NF-e", std::to_string(mdfes ? m.tot.qMDFe : m.tot.qNFe),
        kCinza, 7, 7);
  Caixa(b2, "rllPesoTotal", 220, 16, 106, 32, m.tot.cUnid == dc::uTON ? "PESO TOTAL (Ton)" : "PESO TOTAL (Kg)",
        FormatarFloat(",#0.0000", m.tot.qCarga), kCinza, 7, 7);
  b2.Label("", 0, 54, 326, 12, "Protocolo de autorização de uso", Fonte(8, true));
  const mdfe::TProcMDFe& p = m.procMDFe;
  // A receipt time of zero means none was recorded and prints as nothing, not as a date.
  const std::string recebido = p.dhRecbto > 0 ? FormatarDataHora(p.dhRecbto) : std::string();
  std::string protocolo;
  bool painel = false;
  // An emission other than normal shows its protocol once it has one; until then the contingency
  // notice with the issue time takes its place on a dark panel. In a normal emission the text set
  // in the printout settings wins over the protocol of the manifest.
  if (m.Ide.tpEmis != dc::teNormal) {
    if (!p.nProt.empty()) {
      protocolo = p.nProt + "   " + recebido;
    } else {
      painel = true;
      protocolo = "EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (" +
                  dfe::FormatDateTime("dd/mm/yyyy hh:nn", m.Ide.dhEmi) + ")";
    }
  } else {
    protocolo = !d.Protocolo.empty() ? d.Protocolo : p.nProt + "   " + recebido;
  }
  // The panel is added in both cases and merely hidden when not needed. It comes before the memo
  // that is to be read on top of it, whose text turns light only when the panel shows.
  Element& painelBox = b2.Box(0, 68, 326, 34, 0x000000, 0);
  painelBox.visible = painel;
  Element& prot = b2.Memo("rlmProtocolo", 2, 70, 322, 30, protocolo, Fonte(8, true));
  if (painel) prot.color = 0xF0F0F0;
  b2.Label("", 340, 2, W - 340, 12, "Controle do Fisco", Fonte(8, true));
  b2.Add(DfeBarrasChave("rlbCodigoBarras", chave, 340, 16, 286, 54));
  b2.Label("", 340, 74, W - 340, 11, "Chave de acesso", Fonte(8, true));
  b2.Label("rllChave", 340, 86, W - 340, 12, FormatarChave(chave), Fonte(8, true)).minPt = 1;
  b2.Label("", 340, 102, 60, 10, "Consulte em:", Fonte(7));
  b2.Label("rllConsulta", 400, 102, W - 400, 10, HostPortal(m) + "/MDFe/consulta", Fonte(7, true));

  // 3. Road modal, first page.
  Band& br = r.AddBand("rlb_2_Rodo", BandKind::PageHeader, 208, Pages::First);
  // For another modal the band is hidden and its height set to 0, so that it asks for no room in
  // the page header. The elements below are added all the same, so the lists they read must cope
  // with being empty.
  br.visible = m.Ide.modal == mdfe::moRodoviario;
  if (!br.visible) br.height = 0;
  const pmdfeMDFe::Trodo& rodo = m.rodo;
  // The small tolerance lets a version that is 3.00 but stored a hair lower as floating point
  // still count as 3.
  const bool v3 = m.infMDFe.versao >= 3.0 - 1e-9;
  // An owner's own RNTRC comes first. Without one the vehicle prints the carrier's number, which
  // sits in infANTT from version 3 on and directly under rodo before that.
  auto rntrc = [&](const pmdfeMDFe::Tprop& pr) {
    return !pr.RNTRC.empty() ? pr.RNTRC : (v3 ? rodo.infANTT.RNTRC : rodo.RNTRC);
  };
  // The tractor takes the first line and the trailers follow. Plates and RNTRC numbers are pushed
  // in pairs because they print in two separate memos, where only the line position ties a number
  // to its vehicle.
  std::vector<std::string> placas{Placa(rodo.veicTracao.placa) + " - " + rodo.veicTracao.UF},
      rntrcs{rntrc(rodo.veicTracao.prop)}, cpfs, nomes;
  for (int i = 0; i < rodo.veicReboque.Count(); ++i) {
    placas.push_back(Placa(rodo.veicReboque[i].placa) + " - " + rodo.veicReboque[i].UF);
    rntrcs.push_back(rntrc(rodo.veicReboque[i].prop));
  }
  for (int i = 0; i < rodo.veicTracao.condutor.Count(); ++i) {
    cpfs.push_back(FormatarCPF(rodo.veicTracao.condutor[i].CPF));
    nomes.push_back(rodo.veicTracao.condutor[i].xNome);
  }
  br.Label("", 0, 2, 200, 12, "Veículo", Fonte(8, true));
  br.Label("", 330, 2, 200, 12, "Condutor", Fonte(8, true));
  br.Line(0, 15, 326, 15, 2).color = kPrata;
  br.Line(330, 15, W, 15, 2).color = kPrata;
  br.Label("", 0, 17, 160, 11, "Placa", Fonte(8));
  br.Label("", 165, 17, 160, 11, "RNTRC", Fonte(8));
  br.Label("", 330, 17, 110, 11, "CPF", Fonte(8));
  br.Label("", 445, 17, W - 445, 11, "Nome", Fonte(8));
  br.Memo("rlmPlaca", 0, 29, 160, 60, Juntar(placas), Fonte(7));
  br.Memo("rlmRNTRC", 165, 29, 160, 60, Juntar(rntrcs), Fonte(7));
  br.Memo("rlmCPF", 330, 29, 110, 60, Juntar(cpfs), Fonte(7));
  br.Memo("rlmCondutor", 445, 29, W - 445, 60, Juntar(nomes), Fonte(7));
  // Toll vouchers are taken from the list directly under rodo if it has entries, otherwise from
  // the one in infANTT. The choice rests on the content and not on the version; with both empty
  // the three memos stay blank.
  const auto& disp = rodo.valePed.disp.Count() > 0 ? rodo.valePed.disp : rodo.infANTT.valePed.disp;
  std::vector<std::string> pg, forn, compra;
  for (int i = 0; i < disp.Count(); ++i) {
    pg.push_back(FormatarCNPJouCPF(disp[i].CNPJPg));
    forn.push_back(FormatarCNPJ(disp[i].CNPJForn));
    compra.push_back(disp[i].nCompra);
  }
  br.Label("", 0, 94, 200, 12, "Vale Pedágio", Fonte(8, true));
  br.Line(0, 107, 326, 107, 2).color = kPrata;
  br.Label("", 0, 109, 110, 10, "Responsável CNPJ", Fonte(7, true));
  br.Label("", 110, 109, 110, 10, "Fornecedor CNPJ", Fonte(7, true));
  br.Label("", 220, 109, 106, 10, "N. Comprovante", Fonte(7, true));
  br.Memo("rlmRespCNPJ", 0, 121, 108, 80, Juntar(pg), Fonte(6));
  br.Memo("rlmFornCNPJ", 110, 121, 108, 80, Juntar(forn), Fonte(6));
  br.Memo("rlmNumComprovante", 220, 121, 106, 80, Juntar(compra), Fonte(6));
  br.Label("", 330, 94, 150, 12, "Responsável pelo Seguro - ", Fonte(8, true));
  br.Label("rllResponsavelSeguro", 482, 94, W - 482, 12,
           m.seg.Count() > 0 ? mdfe::RspSegMDFeToDescricao(m.seg[0].respSeg) : "", Fonte(8));
  br.Line(330, 107, W, 107, 2).color = kPrata;
  std::vector<std::string> seg, apol;
  for (int i = 0; i < m.seg.Count(); ++i) seg.push_back(m.seg[i].xSeg), apol.push_back(m.seg[i].nApol);
  br.Label("", 330, 109, 200, 10, "Nome da Seguradora", Fonte(7, true));
  br.Label("", 540, 109, W - 540, 10, "Número da Apólice", Fonte(7, true));
  br.Memo("rlmSeguradora", 330, 121, 205, 80, Juntar(seg), Fonte(6));
  br.Memo("rlmApolice", 540, 121, W - 540, 80, Juntar(apol), Fonte(6));

  // 5. Waterway modal, every page.
  Band& ba = r.AddBand("rlb_4_Aquav", BandKind::PageHeader, 121);
  ba.visible = m.Ide.modal == mdfe::moAquaviario;
  if (!ba.visible) ba.height = 0;
  ba.Box(0, 0, W, 16, kCinza, 0);
  ba.Label("", 2, 2, 140, 12, "Código da Embarcação", Fonte(8, true));
  ba.Label("rllCodEmbar", 144, 2, 150, 12, m.aquav.cEmbar, Fonte(8, true));
  ba.Label("", 300, 2, 130, 12, "Nome da Embarcação", Fonte(8, true));
  ba.Label("rllNomeEmbar", 432, 2, W - 432, 12, m.aquav.xEmbar, Fonte(8, true));
  // Codes and names of the terminals go into separate lists that grow together, loading on the
  // left and unloading on the right, so that line n of a code memo belongs to line n of its name
  // memo.
  std::vector<std::string> cc, xc, cd, xd;
  for (int i = 0; i < m.aquav.infTermCarreg.Count(); ++i)
    cc.push_back(m.aquav.infTermCarreg[i].cTermCarreg), xc.push_back(m.aquav.infTermCarreg[i].xTermCarreg);
  for (int i = 0; i < m.aquav.infTermDescarreg.Count(); ++i)
    cd.push_back(m.aquav.infTermDescarreg[i].cTermDescarreg), xd.push_back(m.aquav.infTermDescarreg[i].xTermDescarreg);
  ba.Label("", 0, 20, 60, 11, "Código", Fonte(8));
  ba.Label("", 62, 20, W / 2 - 62, 11, "Nome do Terminal de Carregamento", Fonte(8));
  ba.Label("", W / 2, 20, 60, 11, "Código", Fonte(8));
  ba.Label("", W / 2 + 62, 20, W / 2 - 62, 11, "Nome do Terminal de Descarregamento", Fonte(8));
  ba.Memo("rlmCodCarreg", 0, 34, 60, 80, Juntar(cc), Fonte(7));
  ba.Memo("rlmNomeCarreg", 62, 34, W / 2 - 64, 80, Juntar(xc), Fonte(7));
  ba.Memo("rlmCodDescarreg", W / 2, 34, 60, 80, Juntar(cd), Fonte(7));
  ba.Memo("rlmNomeDescarreg", W / 2 + 62, 34, W / 2 - 62, 80, Juntar(xd), Fonte(7));

  // 7, 8. The documents, by unloading municipality.
  const bool relacao = d.ImprimeDadosExtras.count(deRelacaoDFe) > 0;
  Band& bt = r.AddBand("rlb_7_Documentos_Titulos", BandKind::PageHeader, 46);
  bt.visible = relacao;
  bt.Label("", 0, 4, W, 12, "Relação dos Documentos Fiscais Eletrônicos", Fonte(8, true), Align::Center);
  bt.Line(0, 18, W, 18, 2).color = kPrata;
  for (int lado = 0; lado < 2; ++lado) {
    const double x0 = lado * W / 2;
    bt.Label("", x0, 24, 70, 11, lado ? "Tp Doc." : "Tp. Doc.", Fonte(8));
    bt.Label("", x0 + 72, 24, 150, 11, "CNPJ/CPF Emitente", Fonte(8));
    bt.Label("", x0 + 224, 24, W / 2 - 224, 11, "Série/Nro. Documento", Fonte(8));
  }
  bt.Line(0, 40, W, 40, 1).color = kPrata;
  const std::string emitente = FormatarCNPJouCPF(m.emit.CNPJCPF);
  for (int i = 0; relacao && i < m.infDoc.infMunDescarga.Count(); ++i) {
    const pmdfeMDFe::TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga[i];
    // Documents of every kind go into one list, in the order CT-e, CT, NF-e, NF and MDF-e. Each
    // kind is filled up to 14 characters so that the keys start in the same column.
    std::vector<std::string> e;
    for (int k = 0; k < mun.infCTe.Count(); ++k) e.push_back(DfeCompletar("CT-e", 14) + FormatarChave(mun.infCTe[k].chCTe));
    for (int k = 0; k < mun.infCT.Count(); ++k)
      e.push_back(DfeCompletar("CT", 14) + emitente + " - " + std::to_string(mun.infCT[k].serie) + "-" + mun.infCT[k].nCT);
    for (int k = 0; k < mun.infNFe.Count(); ++k) e.push_back(DfeCompletar("NF-e", 14) + FormatarChave(mun.infNFe[k].chNFe));
    for (int k = 0; k < mun.infNF.Count(); ++k)
      e.push_back(DfeCompletar("NF", 14) + FormatarCNPJouCPF(mun.infNF[k].CNPJ) + " - " + std::to_string(mun.infNF[k].serie) +
                  "-" + std::to_string(mun.infNF[k].nNF));
    for (int k = 0; k < mun.infMDFeTransp.Count(); ++k)
      e.push_back(DfeCompletar("MDF-e", 14) + FormatarChave(mun.infMDFeTransp[k].chMDFe));
    // The right column starts where the widest left entry ends.
    std::size_t largura = 0;
    // Entries fill the two columns in reading order, so even positions are the left ones. Of five
    // entries, 0, 2 and 4 stand left and set the width, 1 and 3 stand right.
    for (std::size_t k = 0; k < e.size(); k += 2) largura = std::max(largura, e[k].size());
    std::vector<std::string> esq;
    for (std::size_t k = 0; k < e.size(); ++k) esq.push_back(k % 2 == 0 ? DfeCompletar(e[k], largura) : e[k]);
    std::vector<std::string> l = DfeDuasColunas(esq, std::string(9, ' '));
    for (std::size_t k = 0; k < l.size(); ++k)
      if (k * 2 + 1 >= e.size()) l[k] = e[k * 2];
    // The blank line sets one municipality apart from the next.
    l.push_back(" ");
    // A band per line: a municipality of many documents goes on over as many pages as it needs.
    if (d.ExibirMunicipioDescarregamento)
      r.AddBand("rlbMunicipio", BandKind::Detail, 13)
          .Label("rllMunicipio", 0, 0, W, 12, "Município de Descarregamento: " + mun.xMunDescarga + " ", Fonte(8));
    for (std::size_t k = 0; k < l.size(); ++k)
      r.AddBand("rlbItens", BandKind::Detail, 10)
          .Label("rllDocumentos" + std::to_string(k + 1), 0, 0, W, 10, l[k], Fonte(6, false, "Courier New"));
  }

  // 9. Observation, the foot of page 1.
  Band& bo = r.AddBand("rlb_6_Observacao", BandKind::PageFooter, 152, Pages::First);
  bo.Label("", 0, 0, 200, 12, "Observação", Fonte(8, true));
  bo.Line(0, 13, W, 13, 2).color = kPrata;
  bo.Memo("rlmObservacao", 0, 16, 734, 108, DfeQuebrasDeLinha(DfeQuebrasDeLinha(m.infAdic.infCpl, false), true),
          Fonte(8));
  std::string marca1, marca2;
  // A status below 1 means there is no answer yet, and that mark stands alone. Otherwise the tests
  // run in order and a later match overwrites an earlier one: status 100 with both Cancelada and
  // Encerrado set prints as closed, and a status other than 100, 101 and 110 prints its own reason
  // whatever the flags say.
  if (p.cStat < 1) {
    marca1 = "MDF-E NÃO ENVIADO PARA SEFAZ";
  } else {
    if (m.Ide.tpAmb == dc::taHomologacao) marca1 = "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
    if (p.cStat == 101 || d.Cancelada) marca2 = "MDF-e CANCELADO";
    if (p.cStat == 100 && d.Encerrado) marca2 = "MDF-e ENCERRADO";
    if (p.cStat == 110) marca2 = "MDF-e DENEGADO";
    if (p.cStat != 100 && p.cStat != 101 && p.cStat != 110) marca2 = p.xMotivo;
  }
  // The marks lie across the observation text, at 40 and 76 within the memo's range of 16 to 124,
  // and are therefore grey. An empty mark is hidden.
  Element& m1 = bo.Label("rllMsg1", 0, 40, W, 28, marca1, Fonte(20, true), Align::Center);
  m1.color = 0x808080, m1.visible = !marca1.empty(), m1.minPt = 6;
  Element& m2 = bo.Label("rllMsg2", 0, 76, W, 28, marca2, Fonte(20, true), Align::Center);
  m2.color = 0x808080, m2.visible = !marca2.empty(), m2.minPt = 6;
  // The time is taken when the report is built, so building the same manifest again gives a
  // different line.
  std::string impressao = "DATA / HORA DA IMPRESSÃO: " + FormatarDataHora(dfe::Agora());
  if (!d.Usuario.empty()) impressao += " - " + d.Usuario;
  DfeLinhaSistema(bo, 0, 138, W, impressao, d.Sistema, Fonte(6));
  return r;
}

// Gives one report per manifest in the order of the list, which RelatoriosStream relies on when it
// pairs them by index. The pointers are dereferenced untested, so none may be null.
std::vector<report::Report> Relatorios(const TMDFeDAMDFeRL& d, const std::vector<const pmdfeMDFe::TMDFe*>& lista) {
  std::vector<report::Report> rels;
  for (const pmdfeMDFe::TMDFe* m : lista) {
    rels.push_back(Montar(d, *m));
    DfeAplicarEscala(rels.back(), d);
  }
  return rels;
}

}  // namespace detail_damdfe

// Returns the bare layout: scale, margins and PDF details are left to the callers that need them.
report::Report TfrlDAMDFeRLRetrato::Montar(const TMDFeDAMDFeRL& d, const pmdfeMDFe::TMDFe& m) {
  return detail_damdfe::Montar(d, m);
}

// Replaces the general title set by the layout, so it has to run after the report is built.
void TfrlDAMDFeRL::PreencheInfoPDF(report::Report& r, const pmdfeMDFe::TMDFe& m) {
  const std::string numero = detail_damdfe::Numero(m.Ide.nMDF);
  r.title = "DAMDFe - MDFe nº " + numero;
  r.keywords = "Número:" + numero + "; Data de emissão: " + FormatarData(m.Ide.dhEmi) + "; CNPJ: " + m.emit.CNPJCPF;
}

std::vector<report::Report> TfrlDAMDFeRL::RelatoriosImpressao(const TMDFeDAMDFeRL& d,
                                                              const std::vector<const pmdfeMDFe::TMDFe*>& lista) {
  std::vector<report::Report> rels = detail_damdfe::Relatorios(d, lista);
  for (report::Report& r : rels) TDFeReportPdf::AjustarMargem(r, d);
  return rels;
}

std::string TfrlDAMDFeRL::SalvarPDF(const TMDFeDAMDFeRL& d, const pmdfeMDFe::TMDFe& m, const std::string& arquivo) {
  std::vector<report::Report> rels = detail_damdfe::Relatorios(d, {&m});
  // The list holds exactly one manifest, so front() exists, and the reference lets the changes
  // below reach the report that is rendered.
  report::Report& r = rels.front();
  TDFeReportPdf::AjustarMargem(r, d);
  const std::string final = TDFeReportPdf::AjustarFiltroPDF(d, arquivo);
  PreencheInfoPDF(r, m);
  report::RenderPdf({&r}, final);
  // The caller gets the path actually written, which AjustarFiltroPDF may have made different from
  // the one passed in.
  return final;
}

std::vector<report::Report> TfrlDAMDFeRL::RelatoriosStream(const TMDFeDAMDFeRL& d,
                                                           const std::vector<const pmdfeMDFe::TMDFe*>& lista) {
  std::vector<report::Report> rels = detail_damdfe::Relatorios(d, lista);
  for (std::size_t i = 0; i < rels.size(); ++i) PreencheInfoPDF(rels[i], *lista[i]);
  return rels;
}

}  // namespace printouts
