#include "bankslips/Banco.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Campos.h"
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

#include <algorithm>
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
    {TZIRoTipoCobranca::cobBancoDoBrasil, "TZIRoBancoBrasil", Criar<TZIRoBancoBrasil>, true, {1}},
    {TZIRoTipoCobranca::cobSantander, "TZIRoBancoSantander", Criar<TZIRoBancoSantander>, true, {8, 33, 353}},
    {TZIRoTipoCobranca::cobCaixaEconomica, "TZIRoCaixaEconomica", Criar<TZIRoCaixaEconomica>, true, {104}},
    {TZIRoTipoCobranca::cobCaixaSicob, "TZIRoCaixaEconomicaSICOB", Criar<TZIRoCaixaEconomicaSICOB>},
    {TZIRoTipoCobranca::cobBradesco, "TZIRoBancoBradesco", Criar<TZIRoBancoBradesco>, true, {237}},
    {TZIRoTipoCobranca::cobItau, "TZIRoBancoItau", Criar<TZIRoBancoItau>, true, {341}},
    {TZIRoTipoCobranca::cobBancoMercantil, "TZIRoBancoMercantil", Criar<TZIRoBancoMercantil>, true, {389}},
    {TZIRoTipoCobranca::cobSicred, "DAZUvEvariZidarar", Criar<DAZUvEvariZidarar>, true, {748}},
    {TZIRoTipoCobranca::cobBancoob, "TZIRoBancoob", Criar<TZIRoBancoob>, true, {756}},
    {TZIRoTipoCobranca::cobBanrisul, "TZIRoBanrisul", Criar<TZIRoBanrisul>, true, {41}},
    {TZIRoTipoCobranca::cobBanestes, "TZIRoBancoBanestes", Criar<TZIRoBancoBanestes>, true, {21}},
    {TZIRoTipoCobranca::cobHSBC, "TZIRoBancoHSBC", Criar<TZIRoBancoHSBC>, true, {399}},
    {TZIRoTipoCobranca::cobBancoDoNordeste, "TZIRoBancoNordeste", Criar<TZIRoBancoNordeste>, true, {4}},
    {TZIRoTipoCobranca::cobBRB, "TZIRoBancoBRB", Criar<TZIRoBancoBRB>, true, {70}},
    {TZIRoTipoCobranca::cobBicBanco, "TZIRoBancoBic", Criar<TZIRoBancoBic>},
    {TZIRoTipoCobranca::cobBradescoSICOOB, "TZIRoBancoBradescoSICOOB", Criar<TZIRoBancoBradescoSICOOB>},
    {TZIRoTipoCobranca::cobBancoSafra, "TZIRoBancoSafra", Criar<TZIRoBancoSafra>, false, {422}},
    {TZIRoTipoCobranca::cobSafraBradesco, "TZIRoBancoSafraBradesco", Criar<TZIRoBancoSafraBradesco>},
    {TZIRoTipoCobranca::cobBancoCECRED, "TZIRoBancoCecred", Criar<TZIRoBancoCecred>, false, {85}},
    {TZIRoTipoCobranca::cobBancoDaAmazonia, "TZIRoBancoAmazonia", Criar<TZIRoBancoAmazonia>, false, {3}},
    {TZIRoTipoCobranca::cobBancoDoBrasilSICOOB, "TZIRoBancoBrasilSICOOB", Criar<TZIRoBancoBrasilSICOOB>},
    {TZIRoTipoCobranca::cobUniprime, "TZIRoUniprime", Criar<TZIRoUniprime>, false, {99}},
    {TZIRoTipoCobranca::cobUnicredRS, "TZIRoBancoUnicredRS", Criar<TZIRoBancoUnicredRS>, false, {91}},
    {TZIRoTipoCobranca::cobBanese, "TZIRoBancoBanese", Criar<TZIRoBancoBanese>, false, {47}},
    {TZIRoTipoCobranca::cobCrediSIS, "TZIRoBancoCredisis", Criar<TZIRoBancoCredisis>, false, {97}},
    {TZIRoTipoCobranca::cobUnicredES, "TZIRoBancoUnicredES", Criar<TZIRoBancoUnicredES>, false, {136}},
    {TZIRoTipoCobranca::cobBancoCresolSCRS, "TZIRoBancoCresolSCRS", Criar<TZIRoBancoCresolSCRS>},
    {TZIRoTipoCobranca::cobCitiBank, "TZIRoBancoCitiBank", Criar<TZIRoBancoCitiBank>, false, {745}},
    {TZIRoTipoCobranca::cobBancoABCBrasil, "TZIRoBancoABCBrasil", Criar<TZIRoBancoABCBrasil>, false, {246}},
    {TZIRoTipoCobranca::cobDaycoval, "TZIRoBancoDaycoval", Criar<TZIRoBancoDaycoval>, false, {707}},
    {TZIRoTipoCobranca::cobUniprimeNortePR, "TZIRoUniprimeNortePR", Criar<TZIRoUniprimeNortePR>, false, {84}},
    {TZIRoTipoCobranca::cobBancoPine, "TZIRoBancoPine", Criar<TZIRoBancoPine>, false, {643}},
    {TZIRoTipoCobranca::cobBancoPineBradesco, "TZIRoBancoPineBradesco", Criar<TZIRoBancoPineBradesco>, false, {643}, 9},
    {TZIRoTipoCobranca::cobUnicredSC, "TZIRoBancoUnicredSC", Criar<TZIRoBancoUnicredSC>},
    {TZIRoTipoCobranca::cobBancoAlfa, "TZIRoBancoAlfa", Criar<TZIRoBancoAlfa>, false, {25}},
    {TZIRoTipoCobranca::cobBancoDoBrasilAPI, "TZIRoBancoBrasil", Criar<TZIRoBancoBrasil>},
    {TZIRoTipoCobranca::cobBancoDoBrasilWS, "TZIRoBancoBrasil", Criar<TZIRoBancoBrasil>},
    {TZIRoTipoCobranca::cobBancoCresol, "TZIRoBancoCresol", Criar<TZIRoBancoCresol>, false, {133}},
    {TZIRoTipoCobranca::cobMoneyPlus, "TZIRoBancoBradescoMoneyPlus", Criar<TZIRoBancoBradescoMoneyPlus>, false, {274}},
    {TZIRoTipoCobranca::cobBancoC6, "TZIRoBancoC6", Criar<TZIRoBancoC6>, false, {336}},
    {TZIRoTipoCobranca::cobBancoRendimento, "TZIRoBancoRendimento", Criar<TZIRoBancoRendimento>, false, {633}},
    {TZIRoTipoCobranca::cobBancoInter, "TZIRoBancoInter", Criar<TZIRoBancoInter>, false, {77}},
    {TZIRoTipoCobranca::cobBancoSofisaSantander, "TZIRoBancoSofisaSantander", Criar<TZIRoBancoSofisaSantander>, false, {637}},
    {TZIRoTipoCobranca::cobBS2, "TZIRoBancoBS2", Criar<TZIRoBancoBS2>, false, {218}},
    {TZIRoTipoCobranca::cobPenseBankAPI, "TZIRoBancoPenseBank", Criar<TZIRoBancoPenseBank>},
    {TZIRoTipoCobranca::cobBTGPactual, "TZIRoBancoBTGPactual", Criar<TZIRoBancoBTGPactual>, false, {208}},
    {TZIRoTipoCobranca::cobBancoOriginal, "TZIRoBancoOriginal", Criar<TZIRoBancoOriginal>, false, {212}},
    {TZIRoTipoCobranca::cobBancoVotorantim, "TZIRoBancoVotorantim", Criar<TZIRoBancoVotorantim>, false, {655}},
    {TZIRoTipoCobranca::cobBancoPefisa, "TZIRoBancoPefisa", Criar<TZIRoBancoPefisa>, false, {174}},
    {TZIRoTipoCobranca::cobBancoFibra, "TZIRoBancoFibra", Criar<TZIRoBancoFibra>, false, {224}},
    {TZIRoTipoCobranca::cobBancoSofisaItau, "TZIRoBancoSofisaItau", Criar<TZIRoBancoSofisaItau>, false, {637}, 109},
    {TZIRoTipoCobranca::cobBancoIndustrialBrasil, "TZIRoBancoIndustrialBrasil", Criar<TZIRoBancoIndustrialBrasil>, false, {604}},
    {TZIRoTipoCobranca::cobBancoAthenaBradesco, "TZIRoBancoAthenaBradesco", Criar<TZIRoBancoAthenaBradesco>},
    {TZIRoTipoCobranca::cobBancoQITechSCD, "TZIRoBancoQITechSCD", Criar<TZIRoBancoQITechSCD>, false, {329}},
    {TZIRoTipoCobranca::cobBancoUY3, "TZIRoBancoUY3", Criar<TZIRoBancoUY3>, false, {457}},
    {TZIRoTipoCobranca::cobBancoBocomBBM, "TZIRoBancoBocomBBM", Criar<TZIRoBancoBocomBBM>, false, {107}},
}};

const TZIRoLinhaFabricaBanco* Linha(std::span<const TZIRoLinhaFabricaBanco> fabrica, TZIRoTipoCobranca tipo) {
  for (const auto& l : fabrica)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

}  // namespace

std::span<const TZIRoLinhaFabricaBanco> FabricaBancos() { return kFabrica; }

TZIRoTipoCobranca TipoCobrancaDoNumero(int numeroBanco, std::string_view carteira) {
  const TZIRoLinhaFabricaBanco* padrao = nullptr;
  const TZIRoLinhaFabricaBanco* daCarteira = nullptr;
  int linhas = 0;
  for (const auto& l : kFabrica)
    if (numeroBanco > 0 && std::find(l.numeros.begin(), l.numeros.end(), numeroBanco) != l.numeros.end()) {
      ++linhas;
      (l.carteira == 0 ? padrao : daCarteira) = &l;
    }
  if (linhas == 0)
    throw EZIRoBoletoException("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " +
                               std::to_string(numeroBanco));
  if (linhas == 1) return (padrao ? padrao : daCarteira)->tipo;
  const auto n = NumeroDoTexto(carteira);
  if (!n) throw EZIRoBoletoException("'" + std::string(carteira) + "' não é um número inteiro válido");
  return daCarteira && static_cast<std::uint64_t>(daCarteira->carteira) == *n ? daCarteira->tipo : padrao->tipo;
}

TZIRoTipoCobranca TipoCobrancaOfertado(int numeroBanco) {
  TZIRoTipoCobranca tipo = TZIRoTipoCobranca::cobNenhum;
  try {
    tipo = TipoCobrancaDoNumero(numeroBanco);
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
