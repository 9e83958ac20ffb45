#pragma once
// DfePrintBlocks: what the main printout of every kind (DANFE, DACTE, DAMDFE) shows alike about
// its document: the status marks (not sent, cancelled, denied, another reason, homologation) and
// the caption of the protocol area, from the protocol's code and the kind's status sets; each
// kind gives its texts, since the document's name and gender differ. And the blocks they draw
// alike: the access key's barcode, the QR box, the issuer's block with its logo, the documents
// listed two to a line, the observations' line breaks and the system line.

#include "engines/printouts/dfe/DfeEventPrintout.h"
#include "platform/report/Report.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {
struct DfeKind;
}

namespace printouts {

class TDFeReport;

// A kind's texts of its status marks.
struct DfeTextosStatus {
  const char* cancelado;       // "NF-e CANCELADA"
  const char* naoEnviado;      // "NF-E NÃO ENVIADA PARA SEFAZ"
  const char* naoProtocolado;  // the homologation band of a document not sent, portrait only
  const char* denegado;        // "NF-e DENEGADA"
  const char* homologacao;     // "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"
};

// What a document's protocol makes its printout show.
struct DfeStatusImpresso {
  std::string texto;
  bool textoVisivel = true;
  std::string legendaProtocolo = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
  bool protocoloVisivel = true;
  std::string faixa;  // the grey band's text
  std::string homologacao;
};

struct DfeSituacaoDocumento {
  bool cancelado = false;    // the printout was asked to show it cancelled
  int cStat = 0;             // the protocol's code (0: none)
  std::string xMotivo;
  bool deveTerProtocolo = true;  // its emission form sends it to the authority before printing
  bool homologacao = false;
  bool paisagem = false;
};

// `denegados`: the codes of a denial.
DfeStatusImpresso DfeStatusDoDocumento(const dfe::DfeKind& kind, const DfeTextosStatus& textos,
                                       std::span<const int> denegados, const DfeSituacaoDocumento& s);

// The access key's barcode: Code 128 of its characters, subset C while they are digits, so a key
// of an alphanumeric CNPJ reads back exactly as a numeric one does.
report::Element DfeBarrasChave(const std::string& nome, std::string_view chave, double x, double y, double w, double h);
// The QR code of `texto` (UTF-8, no byte-order mark, one module of quiet zone) scaled into its
// box; hidden when the trimmed text is empty.
report::Element DfeQrCode(const std::string& nome, const std::string& texto, double x, double y, double w, double h);

// The issuer's block: the logo at the left, the name over its lines beside it. Without a logo the
// lines take the name's left and width; with ExpandeLogoMarca the logo takes `expandido` and the
// texts are hidden.
struct DfeBlocoEmitente {
  struct Caixa {
    double x = 0, y = 0, w = 0, h = 0;
  };
  double x = 0, y = 0, w = 0, h = 0;  // the whole block
  double logoW = 0, logoH = 0;
  report::Font fonteNome, fonteLinhas;
  report::Align alinhamento = report::Align::Center;
  Caixa expandido;
  double alturaNome = 26;
  double topoLinhas = 30;  // from the block's top; the lines reach 2 px above its bottom
  // Shifts to the right asked by the user: the name and the lines narrow by theirs, the logo keeps
  // its width (and moves even when expanded).
  struct Recuo {
    double logo = 0, nome = 0, linhas = 0;
  } recuo;
  // The logo over the name and the lines, each in its own box, in place of side by side.
  bool logoEmCima = false;
  Caixa logoAcima, nomeAbaixo, linhasAbaixo;
};
// Answers whether a logo loaded.
bool DfeMontarEmitente(report::Band& b, const TDFeReport& config, const DfeBlocoEmitente& geo,
                       const std::string& xNome, const std::vector<std::string>& linhas);

// Every "<BR>" (any letter case) as a line break; with `pontoEVirgula` every ";" too.
std::string DfeQuebrasDeLinha(std::string_view texto, bool pontoEVirgula);

// Entries two to a line: the 1st, 3rd... at the left, the 2nd, 4th... at the right after
// `separador`; a last line without a right entry ends with its left one.
std::vector<std::string> DfeDuasColunas(const std::vector<std::string>& entradas, const std::string& separador);

// `texto` filled with blanks at the right to `n` characters (UTF-8 characters, not bytes).
std::string DfeCompletar(std::string_view texto, std::size_t n);

// With AlterarEscalaPadrao every band and element grows by NovaEscala over 96 pixels per inch.
void DfeAplicarEscala(report::Report& r, const TDFeReport& config);

// The system line: the printing time (and the user) at the left, the program at the right; each
// text hidden when empty.
void DfeLinhaSistema(report::Band& b, double x, double y, double w, const std::string& esquerda,
                     const std::string& direita, const report::Font& fonte);

// The event's own fields and the authority's answer, alike in every kind's event item (its
// InfEvento and RetInfEvento).
template <class Item>
void DfeDadosDoEvento(DfeEventoImpressao& ev, const Item& item) {
  const auto& e = item.InfEvento;
  const auto& ret = item.RetInfEvento;
  ev.cOrgao = e.cOrgao();
  ev.tpAmb = e.tpAmb;
  ev.dhEvento = e.dhEvento;
  ev.dhRegEvento = ret.dhRegEvento;
  ev.tipoEvento = e.TipoEvento();
  ev.descEvento = e.DescEvento();
  ev.versaoEvento = e.versaoEvento;
  ev.nSeqEvento = e.nSeqEvento;
  ev.cStat = ret.cStat;
  ev.xMotivo = ret.xMotivo;
  ev.nProt = ret.nProt;
}

}  // namespace printouts
