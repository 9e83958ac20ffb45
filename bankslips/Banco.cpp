#include "bankslips/Banco.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/BancoClass.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/bancos/BancoABCBrasil.h"
#include "bankslips/bancos/BancoAlfa.h"
#include "bankslips/bancos/BancoAmazonia.h"
#include "bankslips/bancos/BancoAthenaBradesco.h"
#include "bankslips/bancos/BancoBS2.h"
#include "bankslips/bancos/BancoBTGPactual.h"
#include "bankslips/bancos/BancoBic.h"
#include "bankslips/bancos/BancoBocomBBM.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "bankslips/bancos/BancoBradescoMoneyPlus.h"
#include "bankslips/bancos/BancoBradescoSicoob.h"
#include "bankslips/bancos/BancoBrasil.h"
#include "bankslips/bancos/BancoBrasilSicoob.h"
#include "bankslips/bancos/BancoC6.h"
#include "bankslips/bancos/BancoCaixa.h"
#include "bankslips/bancos/BancoCecred.h"
#include "bankslips/bancos/BancoCredisis.h"
#include "bankslips/bancos/BancoCresol.h"
#include "bankslips/bancos/BancoCresolSCRS.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/BancoFibra.h"
#include "bankslips/bancos/BancoIndustrialBrasil.h"
#include "bankslips/bancos/BancoInter.h"
#include "bankslips/bancos/BancoItau.h"
#include "bankslips/bancos/BancoOriginal.h"
#include "bankslips/bancos/BancoPefisa.h"
#include "bankslips/bancos/BancoPine.h"
#include "bankslips/bancos/BancoQITechSCD.h"
#include "bankslips/bancos/BancoRendimento.h"
#include "bankslips/bancos/BancoSofisaItau.h"
#include "bankslips/bancos/BancoUniprimeNortePR.h"
#include "bankslips/bancos/BancoVotorantim.h"
#include "bankslips/bancos/BancoSantander.h"
#include "bankslips/bancos/BancoSofisaSantander.h"
#include "bankslips/bancos/Bancoob.h"
#include "bankslips/bancos/BancoSicredi.h"
#include "bankslips/bancos/BancoMercantil.h"
#include "bankslips/bancos/BancoCitiBank.h"
#include "bankslips/bancos/BancoUnicredRS.h"
#include "bankslips/bancos/BancoUnicredSC.h"
#include "bankslips/bancos/BancoUnicredES.h"
#include "platform/text/Texto.h"

#include "bankslips/bancos/BancoBRB.h"
#include "bankslips/bancos/BancoBanese.h"
#include "bankslips/bancos/BancoBanestes.h"
#include "bankslips/bancos/BancoHSBC.h"
#include "bankslips/bancos/BancoNordeste.h"
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/BancoSafra.h"
#include "bankslips/bancos/BancoSafraBradesco.h"
#include "bankslips/bancos/Banrisul.h"

#include <functional>

namespace qv::boleto {

namespace {

std::unique_ptr<TZIRoBancoClass> CriarBase(TZIRoBanco& owner) { return std::make_unique<TZIRoBancoClass>(owner); }

template <class Banco>
std::unique_ptr<TZIRoBancoClass> Criar(TZIRoBanco& owner) {
  return std::make_unique<Banco>(owner);
}

// Every charge kind, in its stored order, with the class that serves it. A bank's class joins here when it is
// built; until then its kind is refused.
constexpr std::array<TZIRoLinhaFabricaBanco, kQtdTiposCobranca> kFabrica = {{
    {TZIRoTipoCobranca::cobNenhum, "TZIRoBancoClass", CriarBase},
    {TZIRoTipoCobranca::cobBancoDoBrasil, "TZIRoBancoBrasil", Criar<TZIRoBancoBrasil>, true},
    {TZIRoTipoCobranca::cobSantander, "TZIRoBancoSantander", Criar<TZIRoBancoSantander>, true},
    {TZIRoTipoCobranca::cobCaixaEconomica, "TZIRoCaixaEconomica", Criar<TZIRoCaixaEconomica>, true},
    {TZIRoTipoCobranca::cobCaixaSicob, "TZIRoCaixaEconomicaSICOB", Criar<TZIRoCaixaEconomicaSICOB>},
    {TZIRoTipoCobranca::cobBradesco, "TZIRoBancoBradesco", Criar<TZIRoBancoBradesco>, true},
    {TZIRoTipoCobranca::cobItau, "TZIRoBancoItau", Criar<TZIRoBancoItau>, true},
    {TZIRoTipoCobranca::cobBancoMercantil, "TZIRoBancoMercantil", Criar<TZIRoBancoMercantil>, true},
    {TZIRoTipoCobranca::cobSicred, "DAZUvEvariZidarar", Criar<DAZUvEvariZidarar>, true},
    {TZIRoTipoCobranca::cobBancoob, "TZIRoBancoob", Criar<TZIRoBancoob>, true},
    {TZIRoTipoCobranca::cobBanrisul, "TZIRoBanrisul", Criar<TZIRoBanrisul>, true},
    {TZIRoTipoCobranca::cobBanestes, "TZIRoBancoBanestes", Criar<TZIRoBancoBanestes>, true},
    {TZIRoTipoCobranca::cobHSBC, "TZIRoBancoHSBC", Criar<TZIRoBancoHSBC>, true},
    {TZIRoTipoCobranca::cobBancoDoNordeste, "TZIRoBancoNordeste", Criar<TZIRoBancoNordeste>, true},
    {TZIRoTipoCobranca::cobBRB, "TZIRoBancoBRB", Criar<TZIRoBancoBRB>, true},
    {TZIRoTipoCobranca::cobBicBanco, "TZIRoBancoBic", Criar<TZIRoBancoBic>},
    {TZIRoTipoCobranca::cobBradescoSICOOB, "TZIRoBancoBradescoSICOOB", Criar<TZIRoBancoBradescoSICOOB>},
    {TZIRoTipoCobranca::cobBancoSafra, "TZIRoBancoSafra", Criar<TZIRoBancoSafra>},
    {TZIRoTipoCobranca::cobSafraBradesco, "TZIRoBancoSafraBradesco", Criar<TZIRoBancoSafraBradesco>},
    {TZIRoTipoCobranca::cobBancoCECRED, "TZIRoBancoCecred", Criar<TZIRoBancoCecred>},
    {TZIRoTipoCobranca::cobBancoDaAmazonia, "TZIRoBancoAmazonia", Criar<TZIRoBancoAmazonia>},
    {TZIRoTipoCobranca::cobBancoDoBrasilSICOOB, "TZIRoBancoBrasilSICOOB", Criar<TZIRoBancoBrasilSICOOB>},
    {TZIRoTipoCobranca::cobUniprime, "TZIRoUniprime", Criar<TZIRoUniprime>},
    {TZIRoTipoCobranca::cobUnicredRS, "TZIRoBancoUnicredRS", Criar<TZIRoBancoUnicredRS>},
    {TZIRoTipoCobranca::cobBanese, "TZIRoBancoBanese", Criar<TZIRoBancoBanese>},
    {TZIRoTipoCobranca::cobCrediSIS, "TZIRoBancoCredisis", Criar<TZIRoBancoCredisis>},
    {TZIRoTipoCobranca::cobUnicredES, "TZIRoBancoUnicredES", Criar<TZIRoBancoUnicredES>},
    {TZIRoTipoCobranca::cobBancoCresolSCRS, "TZIRoBancoCresolSCRS", Criar<TZIRoBancoCresolSCRS>},
    {TZIRoTipoCobranca::cobCitiBank, "TZIRoBancoCitiBank", Criar<TZIRoBancoCitiBank>},
    {TZIRoTipoCobranca::cobBancoABCBrasil, "TZIRoBancoABCBrasil", Criar<TZIRoBancoABCBrasil>},
    {TZIRoTipoCobranca::cobDaycoval, "TZIRoBancoDaycoval", Criar<TZIRoBancoDaycoval>},
    {TZIRoTipoCobranca::cobUniprimeNortePR, "TZIRoUniprimeNortePR", Criar<TZIRoUniprimeNortePR>},
    {TZIRoTipoCobranca::cobBancoPine, "TZIRoBancoPine", Criar<TZIRoBancoPine>},
    {TZIRoTipoCobranca::cobBancoPineBradesco, "TZIRoBancoPineBradesco", Criar<TZIRoBancoPineBradesco>},
    {TZIRoTipoCobranca::cobUnicredSC, "TZIRoBancoUnicredSC", Criar<TZIRoBancoUnicredSC>},
    {TZIRoTipoCobranca::cobBancoAlfa, "TZIRoBancoAlfa", Criar<TZIRoBancoAlfa>},
    {TZIRoTipoCobranca::cobBancoDoBrasilAPI, "TZIRoBancoBrasil", Criar<TZIRoBancoBrasil>},
    {TZIRoTipoCobranca::cobBancoDoBrasilWS, "TZIRoBancoBrasil", Criar<TZIRoBancoBrasil>},
    {TZIRoTipoCobranca::cobBancoCresol, "TZIRoBancoCresol", Criar<TZIRoBancoCresol>},
    {TZIRoTipoCobranca::cobMoneyPlus, "TZIRoBancoBradescoMoneyPlus", Criar<TZIRoBancoBradescoMoneyPlus>},
    {TZIRoTipoCobranca::cobBancoC6, "TZIRoBancoC6", Criar<TZIRoBancoC6>},
    {TZIRoTipoCobranca::cobBancoRendimento, "TZIRoBancoRendimento", Criar<TZIRoBancoRendimento>},
    {TZIRoTipoCobranca::cobBancoInter, "TZIRoBancoInter", Criar<TZIRoBancoInter>},
    {TZIRoTipoCobranca::cobBancoSofisaSantander, "TZIRoBancoSofisaSantander", Criar<TZIRoBancoSofisaSantander>},
    {TZIRoTipoCobranca::cobBS2, "TZIRoBancoBS2", Criar<TZIRoBancoBS2>},
    {TZIRoTipoCobranca::cobPenseBankAPI, "TZIRoBancoPenseBank", Criar<TZIRoBancoPenseBank>},
    {TZIRoTipoCobranca::cobBTGPactual, "TZIRoBancoBTGPactual", Criar<TZIRoBancoBTGPactual>},
    {TZIRoTipoCobranca::cobBancoOriginal, "TZIRoBancoOriginal", Criar<TZIRoBancoOriginal>},
    {TZIRoTipoCobranca::cobBancoVotorantim, "TZIRoBancoVotorantim", Criar<TZIRoBancoVotorantim>},
    {TZIRoTipoCobranca::cobBancoPefisa, "TZIRoBancoPefisa", Criar<TZIRoBancoPefisa>},
    {TZIRoTipoCobranca::cobBancoFibra, "TZIRoBancoFibra", Criar<TZIRoBancoFibra>},
    {TZIRoTipoCobranca::cobBancoSofisaItau, "TZIRoBancoSofisaItau", Criar<TZIRoBancoSofisaItau>},
    {TZIRoTipoCobranca::cobBancoIndustrialBrasil, "TZIRoBancoIndustrialBrasil", Criar<TZIRoBancoIndustrialBrasil>},
    {TZIRoTipoCobranca::cobBancoAthenaBradesco, "TZIRoBancoAthenaBradesco", Criar<TZIRoBancoAthenaBradesco>},
    {TZIRoTipoCobranca::cobBancoQITechSCD, "TZIRoBancoQITechSCD", Criar<TZIRoBancoQITechSCD>},
    {TZIRoTipoCobranca::cobBancoUY3, "TZIRoBancoUY3", Criar<TZIRoBancoUY3>},
    {TZIRoTipoCobranca::cobBancoBocomBBM, "TZIRoBancoBocomBBM", Criar<TZIRoBancoBocomBBM>},
}};

const TZIRoLinhaFabricaBanco* Linha(std::span<const TZIRoLinhaFabricaBanco> fabrica, TZIRoTipoCobranca tipo) {
  for (const auto& l : fabrica)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

}  // namespace

std::span<const TZIRoLinhaFabricaBanco> FabricaBancos() { return kFabrica; }

TZIRoTipoCobranca TipoCobrancaOfertado(int numeroBanco) {
  TZIRoTipoCobranca tipo = TZIRoTipoCobranca::cobNenhum;
  try {
    tipo = TREVuRirovu::GetTipoCobranca(numeroBanco);
  } catch (const EZIRoBoletoException&) {
    // A bank whose kind depends on the wallet is none of the offered ones.
    return TZIRoTipoCobranca::cobNenhum;
  }
  const auto* linha = Linha(kFabrica, tipo);
  return linha && linha->ofertado ? tipo : TZIRoTipoCobranca::cobNenhum;
}

const TRegrasConta& RegrasContaDoTipo(TZIRoTipoCobranca tipo, bool layout240) {
  const auto* linha = Linha(kFabrica, tipo);
  if (tipo == TZIRoTipoCobranca::cobNenhum || !linha || !linha->criar) return RegrasContaPadrao();
  TREVuRirovu componente;
  componente.Banco().SetTipoCobranca(tipo);
  return componente.Banco().BancoClass().RegrasConta(layout240);
}

TZIRoBanco::TZIRoBanco(TREVuRirovu& owner, std::span<const TZIRoLinhaFabricaBanco> fabrica)
    : fREVuRirovu(owner), fFabrica(fabrica), fBancoClass(CriarBase(*this)) {}

TZIRoBanco::~TZIRoBanco() = default;

void TZIRoBanco::SetTipoCobranca(TZIRoTipoCobranca tipo) {
  if (tipo == fTipoCobranca) return;
  std::unique_ptr<TZIRoBancoClass> nova;
  if (tipo == TZIRoTipoCobranca::cobNenhum) {
    nova = CriarBase(*this);
  } else {
    const TZIRoLinhaFabricaBanco* linha = Linha(fFabrica, tipo);
    if (!linha || !linha->criar) throw EZIRoBoletoException("Banco não definido ou não implementado no REVuRirovu!");
    nova = linha->criar(*this);
  }
  if (fLocalPagamento == fBancoClass->GetLocalPagamento()) fLocalPagamento.clear();
  fBancoClass = std::move(nova);
  fTipoCobranca = tipo;
}

void TZIRoBanco::GerarRegistroHeader400(int n, std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa400);
  fBancoClass->GerarRegistroHeader400(n, r);
}
std::string TZIRoBanco::GerarRegistroHeader240(int n) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa240);
  return fBancoClass->GerarRegistroHeader240(n);
}
void TZIRoBanco::GerarRegistroTransacao400(TZIRoTitulo& t, std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa400);
  fBancoClass->GerarRegistroTransacao400(t, r);
}
std::string TZIRoBanco::GerarRegistroTransacao240(TZIRoTitulo& t) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa240);
  return fBancoClass->GerarRegistroTransacao240(t);
}
void TZIRoBanco::GerarRegistroTrailler400(std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa400);
  fBancoClass->GerarRegistroTrailler400(r);
}
std::string TZIRoBanco::GerarRegistroTrailler240(std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa240);
  return fBancoClass->GerarRegistroTrailler240(r);
}
void TZIRoBanco::LerRetorno400(const std::vector<std::string>& r) {
  LeTitulosRetorno(r, [&] {
    fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.retorno400);
    TArquivoRetorno::Cnab400(r, fBancoClass->TotaisTrailer400());
    fBancoClass->LerRetorno400(r);
  });
}
void TZIRoBanco::LerRetorno240(const std::vector<std::string>& r) {
  LeTitulosRetorno(r, [&] {
    fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.retorno240);
    const TArquivoRetorno arquivo = TArquivoRetorno::Cnab240(r);
    fBancoClass->LerRetorno240(r);
    arquivo.ConfereTitulos(fREVuRirovu.ListadeBoletos());
  });
}

void TZIRoBanco::LeTitulosRetorno(const std::vector<std::string>& linhas, const std::function<void()>& le) {
  // A file refused halfway leaves no title behind for a caller to settle.
  try {
    le();
  } catch (const EColunaNaoCabe& e) {
    fREVuRirovu.LimparTitulos();
    // The readers read the file's own lines: the column's text lies inside one of them.
    const std::less<const char*> antes;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const char* inicio = linhas[i].data();
      if (!antes(e.Onde(), inicio) && antes(e.Onde(), inicio + linhas[i].size()))
        throw EZIRoBoletoException("Arquivo de retorno recusado: linha " + std::to_string(i + 1) + ", " + e.what());
    }
    throw EZIRoBoletoException(std::string("Arquivo de retorno recusado: ") + e.what());
  } catch (...) {
    fREVuRirovu.LimparTitulos();
    throw;
  }
}

}  // namespace qv::boleto
