#include "engines/sat/CFe.h"

#include "engines/sat/CFeComum.h"
#include "engines/sat/CFeR.h"
#include "engines/sat/CFeW.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace sat {

dfe::TDateTime TMomentoEmissao::dEmi() const { return std::floor(dhEmi); }
dfe::TDateTime TMomentoEmissao::hEmi() const { return dhEmi - std::floor(dhEmi); }
void TMomentoEmissao::SetdEmi(dfe::TDateTime data) { dhEmi = std::floor(data) + hEmi(); }
void TMomentoEmissao::SethEmi(dfe::TDateTime hora) { dhEmi = dEmi() + (hora - std::floor(hora)); }

void Tide::ClearSessao() {
  cNF = 0;
  nCFe = 0;
  dhEmi = 0;
  cDV = 0;
  assinaturaQRCODE.clear();
}

void TCFe::Clear() {
  infCFe.Clear();
  ide.Clear();
  Emit.Clear();
  ClearSessao();
}

void TCFe::ClearSessao() {
  FXMLOriginal.clear();
  NomeArquivo.clear();
  ide.ClearSessao();
  Dest = TDest();
  Entrega = TEntrega();
  Det.Clear();
  Total = TTotal();
  Pagto.Clear();
  InfAdic.infCpl.clear();
  InfAdic.obsFisco.Clear();
  obsFisco.Clear();
  signature.Clear();
}


void TCFe::SetXMLString(std::string_view AValue) {
  TCFeR leitor(*this);
  leitor.Leitor.Arquivo = comum::TextoParaLeitura(AValue);
  leitor.LerXml();
  FXMLOriginal = std::string(AValue);
}

std::string TCFe::GerarXML(bool ApenasTagsAplicacao) {
  TCFeW escritor(*this);
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.Opcoes.AjustarTagNro = AjustarTagNro;
  escritor.GerarXml(ApenasTagsAplicacao);
  FXMLOriginal = qv::text::ComDeclaracaoXml(escritor.Gerador.ArquivoFormatoXML);
  return FXMLOriginal;
}

}  // namespace sat
