#include "engines/nfe/AdmCSCNFCe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"

#include <exception>

namespace nfe {

TAdmCSCNFCe::TAdmCSCNFCe() : FGerador(std::make_unique<TGerador>()) {}
TAdmCSCNFCe::~TAdmCSCNFCe() = default;

bool TAdmCSCNFCe::GerarXML() {
  TGerador& g = *FGerador;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.wGrupo("admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + dfeAuxiliar::EscaparXML(Versao) +
           "\"");
  g.wCampo(tcStr, "AP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  g.wCampo(tcStr, "AP04", "indOp", 1, 1, 1, IndOperacaoToStr(indOP), "Indicador de Operação");
  g.wCampo(tcStr, "AP05", "raizCNPJ", 8, 8, 1, raizCNPJ, "Raiz do CNPJ");
  if (indOP == TpcnIndOperacao::ioRevogaCSC) {
    g.wGrupo("dadosCsc");
    g.wCampo(tcStr, "AP07", "idCsc", 6, 6, 1, dfeAuxiliar::PreencherZeros(idCsc, 6), "Identificador do CSC");
    g.wCampo(tcStr, "AP08", "codigoCsc", 16, 16, 1, codigoCsc, "Código do CSC");
    g.wGrupo("/dadosCsc");
  }
  g.wGrupo("/admCscNFCe");
  return g.ListaDeAlertas.empty();
}

std::string TAdmCSCNFCe::ObterNomeArquivo() const {
  return dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora()) + "-ped-csc.xml";
}

TRetAdmCSCNFCe::TRetAdmCSCNFCe() : FLeitor(std::make_unique<TLeitor>()) {}
TRetAdmCSCNFCe::~TRetAdmCSCNFCe() = default;

bool TRetAdmCSCNFCe::LerXml() {
  TLeitor& l = *FLeitor;
  try {
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, "retAdmCscNFCe").empty()) return false;
    bool ok = false;
    versao = l.rAtributo("versao").AsString();
    tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
    indOP = StrToIndOperacao(ok, l.rCampo(tcStr, "indOp").AsString());
    cStat = l.rCampo(tcInt, "cStat").AsInteger();
    xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
    for (int i = 1; !l.rExtrai(2, "dadosCsc", "", i).empty(); ++i) {
      TRetdadosCscCollectionItem& d = dadosCsc.New();
      d.idCsc = l.rCampo(tcInt, "idCsc").AsInteger();
      d.codigoCsc = l.rCampo(tcStr, "codigoCsc").AsString();
    }
    if (dadosCsc.Count() == 0) dadosCsc.New();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace nfe
