#include "engines/sat/CFeCanc.h"

#include "engines/sat/CFeCancR.h"
#include "engines/sat/CFeCancW.h"
#include "engines/sat/CFeComum.h"

namespace sat {

void TCFeCanc::Clear() {
  infCFe.versao = Currency();
  infCFe.ID.clear();
  infCFe.chCanc.clear();
  ide.cUF = 0;
  ide.modelo = 0;
  ide.nserieSAT = 0;
  ide.numeroCaixa = 0;
  ide.CNPJ.clear();
  ide.signAC.clear();
  Emit = canc::TEmit();
  ClearSessao();
}

void TCFeCanc::ClearSessao() {
  FXMLOriginal.clear();
  NomeArquivo.clear();
  ide.cNF = 0;
  ide.nCFe = 0;
  ide.dhEmi = 0;
  ide.cDV = 0;
  ide.assinaturaQRCODE.clear();
  Dest = canc::TDest();
  Total = canc::TTotal();
  InfAdic.obsFisco.Clear();
  signature.Clear();
}

void TCFeCanc::SetXMLString(std::string_view AValue) {
  TCFeCancR leitor(*this);
  leitor.Leitor.Arquivo = comum::TextoParaLeitura(AValue);
  leitor.LerXml();
  FXMLOriginal = std::string(AValue);
}

std::string TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
  TCFeCancW escritor(*this);
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.GerarXml(ApenasTagsAplicacao);
  FXMLOriginal = escritor.Gerador.ArquivoFormatoXML;
  return FXMLOriginal;
}

}  // namespace sat
