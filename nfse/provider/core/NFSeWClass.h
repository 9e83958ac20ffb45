#pragma once
// TNFSeWClass: the base of every note writer of the provider engine. A layout writer builds its tree on the
// DOM writer; the base holds the settings the provider copies in, the options (line break from the provider),
// the identifiers, the CPF/CNPJ elements, the forms of the service-list code and of rates, and the folding of
// a note's service items into its totals and description.

#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlWriter.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::os {
class IniFile;
}

namespace nfse::provider {

class INFSeXProvider;
class TNFSe;

class TXmlWriterOptions : public dfe::TDFeXmlWriterOptions {
 public:
  bool AjustarTagNro = true;
  bool NormatizarMunicipios = false;
  XmlBase::TTagAssinatura GerarTagAssinatura = XmlBase::TTagAssinatura::taSempre;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
};

class TNFSeWClass : public dfe::TXmlWriter {
 public:
  // Runs the defaults of this class; a layout's constructor runs its own after.
  TNFSeWClass(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeWClass() override;

  // Raises EDFeException "<class>.GerarXml, não implementado" for a layout that writes nothing.
  bool GerarXml() override;
  std::string ObterNomeArquivo() override;
  TXmlWriterOptions& Opcoes() { return static_cast<TXmlWriterOptions&>(TXmlWriter::Opcoes()); }
  // The text layouts' output, one line per entry; empty when the writer wrote XML.
  std::string ConteudoTxt() const;
  std::vector<std::string>& LinhasTxt() { return FConteudoTxt; }

  void ConsolidarItensServico();
  std::string AplicarFormatoItemServico(const std::string& Codigo, TFormatoItemListaServico Formato);
  static std::string FormatarItemServico(const std::string& Codigo);
  static double AjustarAliquota(bool Divide, double Aliquota);
  void BuscarMunicipioNoIni(int CodIBGE, std::string& UF, std::string& Nome) const;

  TNFSe& NFSe;
  TVersaoNFSe VersaoNFSe = ve100;
  XmlBase::TTipoAmbiente Ambiente = XmlBase::TTipoAmbiente::taProducao;
  int CodMunEmit = 0;
  std::string Usuario, Senha, ChaveAcesso, ChaveAutoriz, FraseSecreta;
  std::string CNPJPrefeitura;
  TnfseProvedor Provedor = proNenhum;
  XmlBase::TTipoCampo FormatoEmissao = XmlBase::TTipoCampo::tcDatHor;
  XmlBase::TTipoCampo FormatoCompetencia = XmlBase::TTipoCampo::tcDatHor;
  TFormatoItemListaServico FormatoItemListaServico = filsComFormatacao;
  TFormatoDiscriminacao FormatoDiscriminacao = fdNenhum;
  XmlBase::TTipoCampo FormatoAliq = XmlBase::TTipoCampo::tcDe4;
  bool DivAliq100 = false;
  int NrMinExigISS = 1;
  int NrMaxExigISS = 1;
  // The occurrence rule the layouts pass for the service-list element: 1 required, 0 when filled, -1 never.
  int NrOcorrItemListaServico = 1;
  bool GerarIDRps = false;
  bool GerarNSRps = true;
  const qv::os::IniFile* IniParams = nullptr;

 protected:
  std::unique_ptr<dfe::TDFeXmlWriterOptions> CriarOpcoes() override;
  virtual void DefinirPadroes();
  virtual void MontarIdRps();
  virtual void MontarIdDeclaracao();
  virtual std::unique_ptr<dfe::TXmlNode> EscreverCnpj(const std::string& Documento);
  virtual std::unique_ptr<dfe::TXmlNode> EscreverCpfCnpj(const std::string& Documento);

  INFSeXProvider& FpAOwner;

 private:
  std::vector<std::string> FConteudoTxt;
};

}  // namespace nfse::provider
