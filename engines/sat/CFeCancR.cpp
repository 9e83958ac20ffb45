/*
 * Fills a cancellation model from XML text. SetXMLString hands the text to a temporary reader and
 * calls LerXml, which clears the model and then visits the groups one after another. Each
 * successful rExtrai makes its group the current one, and the field and attribute reads that
 * follow apply to it.
 */
#include "engines/sat/CFeCancR.h"

#include "engines/core/DFeVariant.h"
#include "engines/sat/CFeComum.h"
#include "platform/text/Texto.h"

namespace sat {

namespace leitura_canc {

int Int(TLeitor& l, std::string_view tag) { return static_cast<int>(dfe::ParaInt64(l.rCampo(tcInt, tag))); }
std::string Str(TLeitor& l, std::string_view tag) { return l.rCampo(tcStr, tag).AsString(); }

void LerMomento(TLeitor& l, TMomentoEmissao& m) {
  // Each setter keeps the other half of dhEmi, so the two tags merge into one moment whichever is
  // read first.
  m.SetdEmi(dfe::ParaDataHora(l.rCampo(tcDatCFe, "dEmi")));
  m.SethEmi(dfe::ParaDataHora(l.rCampo(tcHorCFe, "hEmi")));
}

}  // namespace leitura_canc

namespace lc = leitura_canc;

bool TCFeCancR::LerXml() {
  TLeitor& l = Leitor;
  TCFeCanc& c = CFeCanc;
  c.Clear();
  // The whole text serves as level 0, from which the level 1 groups are looked up.
  l.Grupo = l.Arquivo;
  l.Nivel[0] = l.Arquivo;

  if (!l.rExtrai(1, "infCFe").empty()) {
    c.infCFe.ID = comum::IdSemPrefixo(l.rAtributo("Id").AsString());
    std::string versao = l.rAtributo("versao").AsString();
    // A decimal comma is accepted: "0,07" is parsed as "0.07". Text that still does not parse
    // gives version zero instead of an error.
    for (char& ch : versao)
      if (ch == ',') ch = '.';
    c.infCFe.versao = Currency::Parse(versao).value_or(Currency());
    c.infCFe.chCanc = l.rAtributo("chCanc").AsString();
    lc::LerMomento(l, c.infCFe);
  }

  if (!l.rExtrai(1, "ide").empty()) {
    canc::Tide& ide = c.ide;
    ide.cUF = lc::Int(l, "cUF");
    ide.cNF = lc::Int(l, "cNF");
    ide.modelo = lc::Int(l, "mod");
    ide.nserieSAT = lc::Int(l, "nserieSAT");
    ide.nCFe = lc::Int(l, "nCFe");
    lc::LerMomento(l, ide);
    ide.cDV = lc::Int(l, "cDV");
    ide.CNPJ = l.rCampo(tcEsp, "CNPJ").AsString();
    ide.signAC = lc::Str(l, "signAC");
    ide.assinaturaQRCODE = lc::Str(l, "assinaturaQRCODE");
    ide.numeroCaixa = lc::Int(l, "numeroCaixa");
  }

  if (!l.rExtrai(1, "emit").empty()) {
    canc::TEmit& e = c.Emit;
    e.CNPJ = l.rCampoCNPJCPF();
    e.xNome = lc::Str(l, "xNome");
    e.xFant = lc::Str(l, "xFant");
    e.IE = lc::Str(l, "IE");
    e.IM = lc::Str(l, "IM");
    // The address is read after the issuer's own fields, because extracting it moves the reader
    // into the nested group.
    if (!l.rExtrai(2, "enderEmit").empty()) {
      TenderEmit& a = e.EnderEmit;
      a.xLgr = lc::Str(l, "xLgr");
      a.nro = lc::Str(l, "nro");
      a.xCpl = lc::Str(l, "xCpl");
      a.xBairro = lc::Str(l, "xBairro");
      a.xMun = lc::Str(l, "xMun");
      a.CEP = lc::Int(l, "CEP");
    }
  }

  if (!l.rExtrai(1, "dest").empty()) c.Dest.CNPJCPF = l.rCampoCNPJCPF();
  if (!l.rExtrai(1, "total").empty()) c.Total.vCFe = l.rCampo(tcDe4, "vCFe").AsCurrency();

  if (!l.rExtrai(1, "infAdic").empty()) {
    // Occurrences are numbered from 1, and the first number that finds nothing ends the loop.
    for (int i = 1; !l.rExtrai(2, "obsFisco", {}, i).empty(); ++i) {
      TobsFiscoCollectionItem& o = c.InfAdic.obsFisco.New();
      o.xCampo = l.rAtributo("xCampo").AsString();
      o.xTexto = lc::Str(l, "xTexto");
    }
  }

  comum::LerAssinatura(l, c.signature);
  return true;
}

// The cancellation reads its XML through this reader; kept beside it, so that the model needs nothing of it.
void TCFeCanc::SetXMLString(std::string_view AValue) {
  TCFeCancR leitor(*this);
  leitor.Leitor.Arquivo = comum::TextoParaLeitura(AValue);
  leitor.LerXml();
  // Stored last, since the Clear inside LerXml empties FXMLOriginal. If reading raises, the model
  // stays partly filled and without a text.
  FXMLOriginal = std::string(AValue);
}

}  // namespace sat
