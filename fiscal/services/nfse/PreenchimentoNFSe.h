#pragma once
// What both service-invoice drivers write into their engine from the logged company and the record,
// written once over the members the two engines name alike. `E` brings an engine's enumerations into
// one scope (`using enum`), so one body sets either engine's values; each driver adds what only its
// engine has. Included by the two drivers' sources only.

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/DFeSSLTypes.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"

#include <string>

namespace qv::servicos::preenchimento {

using qv::core::API;

// The company's settings read into `cfg`; the issuer, the log, the certificate, the folders and the web services, as both engines take them;
// the offers after a send into the driver's flags.
template <class Motor, class Driver>
void ConfiguraComum(Motor& motor, Driver& driver, qv::app::TEmpresaConfiguracao& cfg, const PastasNFSe& pastas) {
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  const auto& secao = cfg.NFSe();
  const auto envio = qv::nfe::driver::OpcoesEnvioSimplificado(secao.configuracaoenvio());
  driver.EnvioSimplificadoImprime = envio.imprime;
  driver.EnvioSimplificadoEnviaEmail = envio.enviaEmail;

  auto& conf = motor.Configuracoes();
  auto& geral = conf.Geral();
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  geral.Salvar = true;
  geral.Emitente.CNPJ = API::RemoveMascara(apoio::CampoEmpresa("CNPJ"));
  geral.Emitente.InscMun = API::RemoveMascara(apoio::CampoEmpresa("IM"));
  geral.Emitente.RazSocial = API::TrocaCaracterEspecial(apoio::CampoEmpresa("RAZAO"));
  if (secao.gravalog())
    motor.OnGerarLog = [](const std::string& linha, bool& tratado) { API::GravalogDFe(linha, tratado); };

  conf.Certificados().SetNumeroSerie(cfg.Certificado().serie());
  conf.Certificados().SetSenha(cfg.Certificado().senha());

  auto& arq = conf.Arquivos();
  arq.Salvar = true;
  arq.AdicionarLiteral = true;
  arq.EmissaoPathNFSe = true;
  arq.NomeLongoNFSe = true;
  arq.PathGer = pastas.arquivos.string();
  arq.PathNFSe = pastas.xml.string();
  arq.PathCan = pastas.xml.string();
  arq.SetPathSalvar(pastas.log.string());

  auto& ws = conf.WebServices();
  qv::nfe::ConfiguraServicos(ws, cfg, static_cast<int>(secao.ambiente()), apoio::CampoEmpresa("UF"));
  ws.Salvar = secao.gravalog();
}

// What the driver knows of the engine it fills.
struct Opcoes {
  std::string provedor;  // the engine's name of the municipality's provider
  bool homologacao = false;
  // The taker's street, complement and district pass through the special-character treatment, and
  // the taker's municipality is named.
  bool enderecoTratado = false;
};

// A municipality code, empty for none: a person without an address has no municipality, not "0".
inline std::string CodigoIBGE(const qv::core::TClasseBase& o, const char* campo) {
  const auto v = apoio::Int(o, campo);
  return v > 0 ? std::to_string(v) : std::string();
}

// The identification of the RPS and of its operation.
template <class E, class N>
void PoeIdentificacao(N& n, const TNFSe& r, const Opcoes& o) {
  const bool issNet = o.provedor == "ISS.NET";
  n.Producao = o.homologacao ? E::snNao : E::snSim;
  n.IdentificacaoRps.Numero = std::to_string(apoio::Int(r, "NUMERORPS"));
  n.IdentificacaoRps.Serie = issNet && o.homologacao ? "8" : apoio::Txt(r, "SERIERPS");
  n.IdentificacaoRps.Tipo = E::trRPS;
  n.DataEmissao = dfe::Agora();
  n.DataEmissaoRps = apoio::DataDe(r.GetCampo("DATAEMISSAO"));
  if (const auto nat = apoio::Int(r, "NATUREZA"); nat >= 1 && nat <= 7)
    n.NaturezaOperacao = static_cast<decltype(n.NaturezaOperacao)>(static_cast<int>(E::no1) + nat - 1);
  n.OptanteSimplesNacional = apoio::CampoEmpresa("TIPOIMPOSTO") == "3" ? E::snSim : E::snNao;
  if (o.provedor != "Vitoria") n.RegimeEspecialTributacao = E::retEstimativa;
  n.IncentivadorCultural = E::snNao;
  n.OutrasInformacoes = apoio::Txt(r, "OBSERVACAO");
}

// A person of the register into an engine's party: documents, name, contacts and address.
template <class Id, class Endereco, class Contato>
void PoePessoa(Id& id, std::string& nome, Endereco& e, Contato& c, std::int64_t pessoa, const Opcoes& o) {
  auto p = apoio::Le("TPessoa", "CODIGO", pessoa);
  if (!p) return;
  const auto doc = apoio::Documento(pessoa);
  const auto endereco = [&](const char* campo) {
    return o.enderecoTratado ? API::TrocaCaracterEspecial(apoio::Txt(*p, campo)) : apoio::Txt(*p, campo);
  };
  id.CpfCnpj = doc.cpfCnpj;
  id.InscricaoEstadual = doc.inscricaoEstadual;
  id.InscricaoMunicipal = doc.inscricaoMunicipal;
  c.Telefone = apoio::Txt(*p, "TELEFONE1");
  c.Email = apoio::Txt(*p, "EMAIL");
  nome = API::TrocaCaracterEspecial(apoio::Txt(*p, "NOME"));
  e.Endereco = endereco("LOGRADOURO");
  e.Numero = apoio::Txt(*p, "NUMERO");
  e.Complemento = endereco("COMPLEMENTOENDERECO");
  e.Bairro = endereco("BAIRRO");
  e.UF = apoio::Txt(*p, "UF");
  e.CEP = API::RemoveMascara(apoio::Txt(*p, "CEP"));
  e.CodigoMunicipio = CodigoIBGE(*p, "CODMUNICIPIO");
  if (o.enderecoTratado) e.xMunicipio = apoio::Txt(*p, "MUNICIPIO");
  if (o.provedor != "Equiplano" && o.provedor != "Vitoria" && e.CodigoMunicipio != "9999999") {
    e.xPais = "BRASIL";
    e.CodigoPais = 1058;
  }
}

// The taker, when the record names one that exists.
template <class Tomador>
void PoeTomador(Tomador& t, const TNFSe& r, const Opcoes& o) {
  const auto tomador = apoio::Int(r, "CODTOMADOR");
  if (tomador == 0) return;
  PoePessoa(t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato, tomador, o);
}

// The intermediary's name and documents, when the record names one that exists: `poe` writes them
// where the engine keeps them.
template <class Poe>
void PoeIntermediario(const TNFSe& r, Poe&& poe) {
  const auto inter = apoio::Int(r, "CODINTERMEDIARIO");
  if (inter <= 0) return;
  if (auto p = apoio::Le("TPessoa", "CODIGO", inter)) poe(apoio::Txt(*p, "NOME"), apoio::Documento(inter));
}

// The services: the note's values are the sums of its lines', the rate and codes the last line's.
// `linha` writes what the engines name apart into each service line (its code, its quantity).
template <class E, class Servico, class Linha>
void PoeServicos(Servico& s, const TNFSe& r, const Opcoes& o, Linha&& linha) {
  using apoio::Din;
  using apoio::Num;
  using apoio::Txt;
  const bool issNet = o.provedor == "ISS.NET";
  auto& v = s.Valores;
  double servicos = 0, deducoes = 0, pis = 0, cofins = 0, inss = 0, ir = 0, csll = 0, issRetido = 0, outras = 0,
         descInc = 0, descCond = 0, base = 0, iss = 0, liquido = 0;
  const bool retido = Txt(r, "ISSRETIDO") != "N";
  for (const auto& item : r.ListNFSeItem) {
    const auto& i = *item;
    servicos += Num(i, "QUANTIDADE") * Num(i, "VALORSERVICO");
    deducoes += Num(i, "VALORDEDUCAO");
    pis += Num(i, "VALORPIS");
    cofins += Num(i, "VALORCOFINS");
    inss += Num(i, "VALORINSS");
    ir += Num(i, "VALORIR");
    csll += Num(i, "VALORCSLL");
    if (retido) issRetido += Num(i, "VALORISS");
    outras += Num(i, "OUTRASRETENCOES");
    descInc += Num(i, "DESCONTOINCONDICIONADO");
    descCond += Num(i, "DESCONTOCONDICIONADO");
    base += Num(i, "BASECALCULO");
    const double aliquota = Num(i, "ALIQUOTA");
    v.Aliquota = aliquota;
    iss += API::RoundTo5(Num(i, "VALORISS"), -2);
    liquido += Num(i, "VALORLIQUIDO");
    s.ItemListaServico = Txt(i, "CODFEDERAL");
    // Every line's service is described, one to a line: the engines turn ";" into the provider's line
    // break, and a note of several services naming only the last would misdescribe the others.
    const std::string descricao = Txt(i, "DESCRICAO").empty() ? Txt(i, "DESCRICAOSERVICO") : Txt(i, "DESCRICAO");
    if (!descricao.empty()) s.Discriminacao += (s.Discriminacao.empty() ? "" : ";") + descricao;
    s.CodigoTributacaoMunicipio = Txt(i, "CODMUNICIPAL");
    s.CodigoCnae = issNet && o.homologacao ? "6511102" : Txt(i, "CNAECODIGO");
    // The record keeps the ABRASF code (1 exigível ... 8 ISS fixo), which both engines list in that order.
    if (const auto exigibilidade = apoio::Int(i, "EXIGIBILIDADEISS"); exigibilidade >= 1 && exigibilidade <= 8)
      s.ExigibilidadeISS = static_cast<decltype(s.ExigibilidadeISS)>(exigibilidade - 1);
    if (const auto inc = apoio::Int(i, "CODMUNINCIDENCIA"); inc > 0) s.MunicipioIncidencia = static_cast<int>(inc);
    auto& l = s.ItemServico.New();
    l.Descricao = Txt(i, "DESCRICAOSERVICO") + " " + Txt(i, "DESCRICAOCOMPLEMENTAR");
    l.CodLCServ = Txt(i, "CODMUNICIPAL");
    l.ValorUnitario = Din(Num(i, "VALORSERVICO"));
    l.Aliquota = aliquota;
    linha(l, i);
  }
  v.ValorServicos = Din(servicos);
  v.ValorDeducoes = Din(deducoes);
  v.ValorPis = Din(pis);
  v.ValorCofins = Din(cofins);
  v.ValorInss = Din(inss);
  v.ValorIr = Din(ir);
  v.ValorCsll = Din(csll);
  v.IssRetido = retido ? E::stRetencao : E::stNormal;
  v.ValorIssRetido = Din(issRetido);
  v.OutrasRetencoes = Din(outras);
  v.DescontoIncondicionado = Din(descInc);
  v.DescontoCondicionado = Din(descCond);
  v.BaseCalculo = Din(base);
  v.ValorIss = Din(iss);
  v.ValorLiquidoNfse = Din(liquido);
  s.CodigoMunicipio = issNet && o.homologacao ? "999" : Txt(r, "CODMUNICIPIO");
  const auto pais = apoio::Int(r, "CODPAIS");
  s.CodigoPais = pais != 0 ? static_cast<int>(pais) : 1058;
}

}  // namespace qv::servicos::preenchimento
