// The driver with an account: its set-up, the numbering and filling of the slips and their storage.
#include <charconv>
#include <filesystem>
#include <cmath>

#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/Titulo.h"
#include "bankslips/impressao/BoletoFCPdf.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/DAOConexao.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::finance::boletos {

using qv::boleto::TTipoOcorrencia;
using qv::core::API;
using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;
using enum qv::boleto::TTipoOcorrencia;

namespace {

// A stored date that does not read as one comes back as no date.
Date DataGravada(const qv::core::Variant& v) {
  // Keeps one bad value from stopping a sort or the filling of a whole list of stored slips; new
  // titles use Dia directly, so there a bad date still raises.
  try {
    return Dia(v);
  } catch (const std::exception&) {
    return Date();
  }
}

std::string SemMascara(const qv::core::Variant& v) {
  return std::string(qv::text::Apara(API::RemoveMascara(v.AsString())));
}

}  // namespace

// The names come from the titles of the last CarregaTomadores call, such as Boleto123.PDF for
// title 123; when none were loaded the result is empty. The printout is set up even then.
std::vector<std::string> TBoletoUtil::GeraPDFBoletosGerados(int pLayOut) {
  ConfiguraRelatorio(pLayOut);
  std::vector<std::string> arquivos;
  if (!e_->titulos) return arquivos;
  for (const auto& titulo : *e_->titulos) {
    e_->impressao.SetNomeArquivo(
        (qv::os::InstallRoot::Boleto() / "PDF" / ("Boleto" + titulo->GetCampo("CODIGO").AsString() + ".PDF")).string());
    arquivos.push_back(e_->motor.GerarPDF());
  }
  return arquivos;
}

void TBoletoUtil::ImprimeBoletosGerados(int pLayOut) {
  // The PDF step also sets up the printout: its ConfiguraRelatorio call gives the engine the
  // layout before Imprimir runs.
  GeraPDFBoletosGerados(pLayOut);
  e_->motor.Imprimir();
}

int TBoletoUtil::GetTamanhoNossoNumero() const {
  // The agreement is read from the engine's beneficiary, so PreparaMotor must have run; before it
  // the width would be asked for without the account's agreement.
  auto& banco = e_->motor.Banco();
  // The bank's width for the account's wallet and agreement (Banco do Brasil's follows its agreement,
  // Santander's its layout); a bank that cannot say without a title keeps its fixed width.
  try {
    const int largura = banco.CalcularTamMaximoNossoNumero(e_->configuracao->GetCampo("CARTEIRA").AsString(), {},
                                                           e_->motor.Cedente().Convenio);
    if (largura > 0) return largura;
  } catch (const qv::boleto::EBoletoException&) {
  }
  // Reached when the bank raised or gave no positive width: its fixed width, or 8 when that is 0.
  return banco.TamanhoMaximoNossoNum() != 0 ? banco.TamanhoMaximoNossoNum() : 8;
}

// Gives the title its bank number and returns the form the engine gets. A title without a number
// of its own takes the account's next one; a title with one keeps it and pushes the account's
// counter up if needed. Only fields in memory change here: PreencheTitulos stores them.
std::string TBoletoUtil::GeraNossoNumero(TClasseBase& titulo) {
  const int largura = GetTamanhoNossoNumero();
  auto& cfg = *e_->configuracao;
  const std::string atual = titulo.GetCampo("NOSSONUMERO").AsString();
  // No number, or a text that Inteiro cannot read, counts as 0 and so asks for a new one.
  const std::int64_t numero = Inteiro(Variant(atual)).value_or(0);
  std::int64_t ultimo = Int(cfg.GetCampo("ULTIMONOSSONUMERO"));
  // A number wider than the bank takes would be cut on the left into one already given out.
  auto cabe = [&](std::int64_t n) {
    if (static_cast<int>(std::to_string(n).size()) > largura)
      throw qv::core::AppError("Tamanho Máximo do Nosso Número é: " + std::to_string(largura));
  };
  if (numero < 1) {
    // With width 8, a last number of 41 gives 42 and "00000042"; 99999999 gives nine digits and is
    // refused before the counter or the title is changed.
    cabe(++ultimo);
    cfg.SetCampo("ULTIMONOSSONUMERO", Variant(ultimo));
    const std::string novo = API::strzero(std::to_string(ultimo), largura);
    titulo.SetCampo("NOSSONUMERO", Variant(novo));
    return novo;
  }
  cabe(numero);
  // A stored 50 over a last number of 41 moves the counter to 50, so the next new one is 51 and 50
  // is not given twice; a stored 30 leaves it at 41.
  if (ultimo < numero) cfg.SetCampo("ULTIMONOSSONUMERO", Variant(numero));
  // A bank that takes the title's own number at its width (Banestes) gets it padded; the title keeps it as stored.
  return regras_->nossoNumeroNaLargura ? API::strzero(std::to_string(numero), largura) : atual;
}

Currency TBoletoUtil::ValorComTaxa(Currency valor) const {
  const Currency taxa = Valor(e_->configuracao->GetCampo("TAXAEMISSAO"));
  // A fee of zero or less adds nothing, but the amount is still rounded: 100.00 with a fee of 2.50
  // becomes 102.50.
  const Currency total = taxa > 0 ? valor + taxa : valor;
  return Currency::ArredondaAbnt(total.Raw(), Currency::kEscala);
}

void TBoletoUtil::CarregaTomadores(const qv::core::TListaObjetos& titulos) {
  // Only the address of the list is kept. The caller's list must outlive its use here, in
  // PreencheTitulos and in the PDFs made after.
  e_->titulos = &titulos;
  std::vector<std::int64_t> clientes;
  for (const auto& t : titulos) {
    const auto c = Int(t->GetCampo("CODCLIENTE"));
    // Each client is asked for once however many titles it has; one query then brings all the
    // payers.
    if (std::find(clientes.begin(), clientes.end(), c) == clientes.end()) clientes.push_back(c);
  }
  qv::data::DataSet cds;
  TTomador::ConsultaTomador(cds, clientes);
  e_->tomadores.clear();
  for (cds.First(); !cds.Eof(); cds.Next()) e_->tomadores.emplace_back(cds);
}

// The batch holds the title numbers, the counter and the slips together, so a failure in the
// middle does not leave numbers without slips. Inside, the order is fixed: the engine needs its
// bank before numbers get their width, and GravaBoletos stores what PreencheTitulos put in the
// engine's list.
void TBoletoUtil::GeraBoleto(const qv::core::TListaObjetos& pListaTitulo, bool pPrint, int pLayOut) {
  if (!e_) throw qv::core::AppError("Conta do boleto não informada.");
  if (pListaTitulo.empty()) return;
  // An account saved before its kind of title was required would only fail at the first slip's
  // check, naming the slip's column: say which setting of the account is missing and where.
  if (qv::text::Apara(e_->configuracao->GetCampo("ESPECIETITULO").AsString()).empty())
    throw qv::core::AppError("\"Espécie Título\" não informada na conta do boleto.",
                             "Informe-a em Cadastro › Contas, aba Inf. Título.");
  CarregaTomadores(pListaTitulo);
  auto& gw = qv::core::GatewaySQL();
  qv::core::EmLote("TBoletoUtil", [&] {
    // Another workstation that numbered slips of this account meanwhile makes this batch fail whole.
    gw.Executa("SELECT financeiro.exige_ultimo_nosso_numero(" + std::to_string(Int(e_->conta->GetCampo("CODIGO"))) +
                   ", " + std::to_string(e_->ultimoLido) + ")",
               "TBoletoUtil");
    PreparaMotor();
    PreencheTitulos();
    GravaBoletos(pPrint);
  }, "Os boletos não foram gravados.");
  // The counter just stored becomes the new base, so the driver's own numbers are not later taken
  // for another workstation's.
  e_->ultimoLido = Int(e_->configuracao->GetCampo("ULTIMONOSSONUMERO"));
  // The slips are stored: a failing printout no longer undoes them.
  if (pPrint) {
    e_->motor.LayoutRemessa = e_->configuracao->GetCampo("CNAB").AsString() == "240"
                                  ? qv::boleto::TLayoutRemessa::c240
                                  : qv::boleto::TLayoutRemessa::c400;
    ImprimeBoletosGerados(pLayOut);
  }
}

void TBoletoUtil::PreencheTitulos() {
  qv::reports::TConsulta consulta;
  // One server date for the whole batch, so the slips do not depend on the workstation's clock.
  const Date processamento = consulta.GetDataServidor();
  std::vector<std::pair<std::int64_t, std::string>> novos;
  for (const auto& titulo : *e_->titulos) {
    const auto cliente = Int(titulo->GetCampo("CODCLIENTE"));
    const auto tomador = std::find_if(e_->tomadores.begin(), e_->tomadores.end(),
                                      [&](const TTomador& x) { return x.FCodigo == cliente; });
    // A missing payer stops the batch at this title, before a slip without name or address is
    // made.
    if (tomador == e_->tomadores.end())
      throw qv::core::AppError("Cliente " + std::to_string(cliente) + " do título " +
                               titulo->GetCampo("CODIGO").AsString() + " não encontrado para o boleto.");
    auto& t = e_->motor.CriarTituloNaLista();
    const std::string antes = titulo->GetCampo("NOSSONUMERO").AsString();
    PreencheTitulo(t, *titulo, *tomador, processamento);
    const std::string depois = titulo->GetCampo("NOSSONUMERO").AsString();
    // Only titles whose number changed are written back: an empty one that became "00000042" is, a
    // stored "50" is not.
    if (depois != antes) novos.emplace_back(Int(titulo->GetCampo("CODIGO")), depois);
  }
  // The numbers given out are all the titles' change: one statement carries them.
  if (!novos.empty()) {
    // The first title gives table and column names for all, so the list must hold titles of one
    // class. With titles 12 and 15 the VALUES list is (12, '00000042'), (15, '00000043'), joined
    // on the key.
    const auto& modelo = *e_->titulos->front();
    std::string valores;
    for (const auto& [codigo, numero] : novos)
      valores += (valores.empty() ? "(" : ", (") + std::to_string(codigo) + ", " + qv::core::SqlTexto(numero) + ")";
    const std::string tabela = modelo.TabelaPropria();
    qv::core::GatewaySQL().Executa("UPDATE " + tabela + " SET " + modelo.CampoByName("NOSSONUMERO")->NomeBancoDados() +
                                       " = v.numero FROM (VALUES " + valores + ") AS v(codigo, numero) WHERE " +
                                       tabela + "." + modelo.CampoByName("CODIGO")->NomeBancoDados() + " = v.codigo",
                                   modelo.NomeClasse());
  }
  // Saves the counter that GeraNossoNumero moved, in the same batch as the numbers, also when only
  // stored numbers pushed it up.
  e_->configuracao->Atualiza();
}

void TBoletoUtil::PreencheTitulo(qv::boleto::TTitulo& t, TClasseBase& titulo, const TTomador& pagador,
                                 Date processamento) {
  const auto& cfg = *e_->configuracao;
  const TTomador* tomador = &pagador;
  auto& s = t.Sacado;
  s.CNPJCPF = std::string(qv::text::Apara(API::RemoveMascara(tomador->FCpfCnpj)));
  s.Pessoa = PessoaDoDocumento(s.CNPJCPF);
  s.NomeSacado = tomador->FRazaoSocial;
  s.Logradouro = tomador->FEnderecoEndereco;
  s.Bairro = tomador->FEnderecoBairro;
  s.Numero = tomador->FEnderecoNumero;
  s.Cidade = tomador->FEnderecoMunicipio;
  s.UF = tomador->FEnderecoUF;
  s.CEP = std::string(qv::text::Apara(API::RemoveMascara(tomador->FTomador)));
  s.Email = tomador->FContatoEmail;
  s.Fone = tomador->FContatoTelefone;
  s.SacadoAvalista.Pessoa = qv::boleto::TPessoaBoleto::pOutras;
  s.SacadoAvalista.CNPJCPF.clear();

  t.Aceite = qv::boleto::TAceiteTitulo::atNao;
  t.SetCarteira((regras_->carteiraDoTipoCarteira ? cfg.GetCampo("TIPOCARTEIRA") : cfg.GetCampo("CARTEIRA")).AsString());
  t.EspecieDoc = cfg.GetCampo("ESPECIETITULO").AsString();
  t.SeuNumero = titulo.GetCampo("CODIGO").AsString();
  t.SetNossoNumero(GeraNossoNumero(titulo));
  // The document number is the title's, as typed, unless the account asks the program to make it ("Gera Meu
  // Número" checked; unchecked or never touched, as the box shows it, it does not). The number the program
  // makes, also for a title typed without one, is the title's own in its company (its key is the database's,
  // past the ten digits a layout's document number holds), or the key for a title that has none.
  const std::int64_t proprio = titulo.GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
  const std::string digitado(qv::text::Apara(titulo.GetCampo("NUMEROTITULO").AsString()));
  const bool gera = qv::text::Maiusculas(cfg.GetCampo("GERANUMERODOCUMENTO").AsString()) == "S" || digitado.empty();
  // Typed "A-12" without the setting stays "A-12"; with it, or with nothing typed, a title whose
  // CODIGOEXTERNO is 57 gets "57", and one without gets its CODIGO.
  t.NumeroDocumento = !gera ? digitado : proprio > 0 ? std::to_string(proprio) : t.SeuNumero;
  const TTipoOcorrencia ocorrencia = GetTipoOcorrenciaRemessa(cfg.GetCampo("MOVIMENTOREMESSA").AsString());
  t.OcorrenciaOriginal.Tipo = ocorrencia;
  t.DataDocumento = Dia(titulo.GetCampo("DATATITULO"));
  t.DataProcessamento = processamento;
  const Date vencimento = Dia(titulo.GetCampo("VENCIMENTO"));
  t.SetVencimento(vencimento);
  // Days after the due date, rounded to a whole number with halves away from zero: 29.5 becomes
  // 30, and a slip due on 10 March is payable until 9 April.
  const int limite = qv::text::Estreito<int>(std::llround(Valor(cfg.GetCampo("LIMITERECEB")).ToDouble()), "LIMITERECEB");
  t.DataLimitePagto = vencimento.AddDias(limite);
  // Only a registration carries a write-off date, the same as the payment limit; for other
  // movements it stays empty and GravaBoletos stores no date.
  t.DataBaixa = ocorrencia == toRemessaRegistrar ? vencimento.AddDias(limite) : Date();
  t.PercentualMulta = Valor(cfg.GetCampo("MULTA")).ToDouble();
  t.SetValorDocumento(ValorComTaxa(Valor(titulo.GetCampo("VALOR"))));
  // The interest, fine, discount, protest and instalment are the bank's rules over the account's settings.
  const qv::boleto::TContaTitulo conta{
      .codigoMora = Inteiro(cfg.GetCampo("CODIGOMORA")),
      .codigoMulta = Inteiro(cfg.GetCampo("CODIGOMULTA")),
      .codigoDesconto = Inteiro(cfg.GetCampo("CODIGODESCONTO")),
      .juros = Valor(cfg.GetCampo("JUROSDIA")),
      .desconto = Valor(cfg.GetCampo("DESCONTO")),
      .diasDesconto = qv::text::Estreito<int>(Int(cfg.GetCampo("DIASDESCONTO")), "DIASDESCONTO"),
      .diasProtesto = qv::text::Estreito<int>(Int(cfg.GetCampo("DIASPROTESTO")), "DIASPROTESTO"),
      .parcelas = qv::text::Estreito<int>(Int(titulo.GetCampo("NUMPARCELAS")), "NUMPARCELAS"),
      .parcela = qv::text::Estreito<int>(Int(titulo.GetCampo("PARCELA")), "PARCELA"),
      .layout240 = layout240_,
  };
  try {
    // Runs after the due date and the amount are set, so the bank's rules can find both on the
    // title.
    e_->motor.Banco().BancoClass().PreencherTituloConta(t, conta);
  } catch (const qv::boleto::EConfiguracaoConta& e) {
    throw qv::core::AppError(e.what());
  }
  t.LocalPagamento = cfg.GetCampo("LOCALPAGAMENTO").AsString();
  t.Mensagem.push_back(API::TrocaCaracterEspecial(cfg.GetCampo("MENSAGEM").AsString()));
}

void TBoletoUtil::GravaBoletos(bool pImpressos) {
  const auto& banco = e_->motor.Banco();
  const auto& c = e_->motor.Cedente();
  const auto& cfg = *e_->configuracao;
  // The empty engine date and anything not after its epoch are stored as no date.
  auto data = [](Date d) { return d > Date(1970, 1, 1) ? Variant(d) : Variant(); };
  // Slips gather in `lote` while their column list stays the same and go out when it changes, so
  // the order A, A, B, A makes three statements.
  std::string cabecaAtual, lote;
  for (const auto& p : e_->motor.ListadeBoletos()) {
    const auto& t = *p;
    TBoleto b;
    // These fields are what the stored-slip methods read back, so a field renamed or left out here
    // is lost on reprinting and e-mail. Enums go in as their ordinals, which makes their order
    // part of the stored data.
    const std::pair<const char*, Variant> campos[] = {
        {"BANCO", banco.Nome()},
        {"COMPENSACAO", API::strzero(std::to_string(banco.Numero()), 3)},
        {"CONTA", c.Conta()},
        {"DIGITOCONTA", c.ContaDigito},
        {"AGENCIA", c.Agencia()},
        {"DIGITOAGENCIA", c.AgenciaDigito},
        {"CODIGOCONVENIO", c.Convenio},
        {"CODIGOCEDENTE", c.CodigoCedente},
        {"CODIGOTRANSMISSAO", c.CodigoTransmissao},
        {"TIPOCOBRANCA", static_cast<int>(c.CaracTitulo)},
        {"TIPOCARTEIRA", static_cast<int>(c.TipoCarteira)},
        {"RESPONSAVELEMISSAO", std::to_string(static_cast<int>(c.ResponEmissao))},
        {"CNPJCPF", t.Sacado.CNPJCPF},
        {"NOMESACADO", t.Sacado.NomeSacado},
        {"LOGRADOURO", t.Sacado.Logradouro},
        {"BAIRRO", t.Sacado.Bairro},
        {"NUMERO", t.Sacado.Numero},
        {"CIDADE", t.Sacado.Cidade},
        {"UF", t.Sacado.UF},
        {"CEP", t.Sacado.CEP},
        {"COMPLEMENTO", t.Sacado.Complemento},
        {"EMAIL", t.Sacado.Email},
        {"FONE", t.Sacado.Fone},
        {"ACEITE", std::to_string(static_cast<int>(t.Aceite))},
        {"CARTEIRA", t.Carteira()},
        {"ESPECIEDOC", t.EspecieDoc},
        {"SEUNUMERO", qv::text::InteiroCampo<std::int64_t>(t.SeuNumero, "Seu número")},
        {"NUMERODOCUMENTO", t.NumeroDocumento},
        {"NOSSONUMERO", t.NossoNumero()},
        {"OCORRENCIAORIGINAL", static_cast<int>(t.OcorrenciaOriginal.Tipo)},
        {"PARCELA", t.Parcela()},
        {"TOTALPARCELAS", t.TotalParcelas()},
        {"CODIGOMORA", Inteiro(Variant(t.CodigoMora())).value_or(0)},
        {"CODIGOMULTA", static_cast<int>(t.CodigoMulta)},
        {"CODIGODESCONTO", static_cast<int>(t.CodigoDesconto)},
        {"DATADOCUMENTO", data(t.DataDocumento)},
        {"DATAPROCESSAMENTO", data(t.DataProcessamento)},
        {"VENCIMENTO", data(t.Vencimento())},
        {"DATAMORAJUROS", data(t.DataMoraJuros)},
        {"DATADESCONTO", data(t.DataDesconto)},
        {"DATAABATIMENTO", data(t.DataAbatimento)},
        {"DATAPROTESTO", data(t.DataProtesto())},
        {"DATALIMITEPAGTO", data(t.DataLimitePagto)},
        {"DATABAIXA", data(t.DataBaixa)},
        {"DATAMULTA", data(t.DataMulta)},
        {"PERCENTUALMULTA", t.PercentualMulta},
        {"VALORDOCUMENTO", t.ValorDocumento()},
        {"VALORMORAJUROS", Currency::FromDouble(t.ValorMoraJuros)},
        {"VALORABATIMENTO", t.ValorAbatimento},
        {"VALORDESCONTO", t.ValorDesconto},
        {"LOCALPAGAMENTO", t.LocalPagamento},
        {"MENSAGEM", JuntaLinhas(t.Mensagem)},
        {"INSTRUCAO1", t.Instrucao1},
        {"INSTRUCAO2", t.Instrucao2},
        {"CNAB", cfg.GetCampo("CNAB").AsString()},
        {"MODALIDADE", Int(cfg.GetCampo("VARIACAO"))},
        {"DOCUMENTOIMPRESSO", pImpressos ? 1 : 0},
        {"INCLUSOEMREMESSA", "N"},
        {"STATUS", "A"},
        {"REGISTRADO", "S"},
    };
    for (const auto& [campo, valor] : campos) b.SetCampo(campo, valor);
    b.AntesDeInserir();
    // One incomplete slip raises out of GeraBoleto's batch, so none of the list is stored.
    if (!b.Valida()) {
      std::string faltam;
      for (const auto& e : b.Erro()) faltam += e;
      throw qv::core::AppError("Obrigatório(s) preenchimento do(s) Campo(s):", faltam);
    }
    // Slips with the same columns go as one multi-row insert: a thousand slips are one statement.
    const std::string sql = b.MontaInsert();
    // The text ") VALUES (" is ten characters long: adding 8 keeps everything up to VALUES as the
    // head, and adding 9 starts at the opening parenthesis, so a further slip appends ", (...)" to
    // the statement. The first match is the right one, since the column list comes before the
    // values.
    const auto valores = sql.find(") VALUES (");
    const std::string cabeca = sql.substr(0, valores + 8);
    if (cabeca == cabecaAtual) {
      lote += ", " + sql.substr(valores + 9);
    } else {
      if (!lote.empty()) qv::core::GatewaySQL().Executa(lote, "TBoleto");
      cabecaAtual = cabeca;
      lote = sql;
    }
  }
  // Sends the last group, which no change of columns pushed out; with no slips nothing is sent.
  if (!lote.empty()) qv::core::GatewaySQL().Executa(lote, "TBoleto");
}

int TBoletoUtil::CompararPorCNPJ(const TClasseBase& A, const TClasseBase& B) {
  // Documents are compared as stored text, not as numbers, and a difference there settles the
  // order. The due date decides only within a payer, and a slip without a readable date counts as
  // having the empty date.
  const int porPagador = A.GetCampo("CNPJCPF").AsString().compare(B.GetCampo("CNPJCPF").AsString());
  if (porPagador != 0) return porPagador;
  const Date a = DataGravada(A.GetCampo("VENCIMENTO")), b = DataGravada(B.GetCampo("VENCIMENTO"));
  return a < b ? -1 : b < a ? 1 : 0;
}

void TBoletoUtil::OrdenaListaPorCnpj(qv::core::TListaObjetos& pListaBoleto) {
  // Slips equal in payer and due date keep the order they came in. The list may hold no null
  // entry.
  std::stable_sort(pListaBoleto.begin(), pListaBoleto.end(),
                   [](const auto& a, const auto& b) { return CompararPorCNPJ(*a, *b) < 0; });
}

void TBoletoUtil::CriaSacadoBoleto(const TClasseBase& b, qv::boleto::TSacado& s) {
  // Takes the payer as stored with the slip, not the client's current record, so a reprint shows
  // the data the slip was issued with.
  s.CNPJCPF = SemMascara(b.GetCampo("CNPJCPF"));
  s.NomeSacado = b.GetCampo("NOMESACADO").AsString();
  s.Logradouro = b.GetCampo("LOGRADOURO").AsString();
  s.Bairro = b.GetCampo("BAIRRO").AsString();
  s.Numero = b.GetCampo("NUMERO").AsString();
  s.Cidade = b.GetCampo("CIDADE").AsString();
  s.UF = b.GetCampo("UF").AsString();
  s.CEP = SemMascara(b.GetCampo("CEP"));
  s.Email = std::string(qv::text::Apara(b.GetCampo("EMAIL").AsString()));
  s.Pessoa = PessoaDoDocumento(s.CNPJCPF);
  s.Fone = b.GetCampo("FONE").AsString();
  s.SacadoAvalista.Pessoa = qv::boleto::TPessoaBoleto::pOutras;
  s.SacadoAvalista.CNPJCPF.clear();
}

// Adds one title to the engine's list from a stored slip; it does not clear the list, so a caller
// that wants only its own slips empties it first, as EnviaEmail does. The number, the fee and the
// interest are taken as stored and not worked out again.
void TBoletoUtil::PreencheTituloBoleto(const TClasseBase& b) {
  if (!e_) e_ = std::make_unique<Estado>();
  auto& t = e_->motor.CriarTituloNaLista();
  CriaSacadoBoleto(b, t.Sacado);
  t.Aceite = static_cast<qv::boleto::TAceiteTitulo>(Int(b.GetCampo("ACEITE")));
  t.SetCarteira(b.GetCampo("CARTEIRA").AsString());
  t.EspecieDoc = b.GetCampo("ESPECIEDOC").AsString();
  t.SeuNumero = b.GetCampo("SEUNUMERO").AsString();
  t.NumeroDocumento = b.GetCampo("NUMERODOCUMENTO").AsString();
  t.SetNossoNumero(b.GetCampo("NOSSONUMERO").AsString());
  t.OcorrenciaOriginal.Tipo = static_cast<qv::boleto::TTipoOcorrencia>(Int(b.GetCampo("OCORRENCIAORIGINAL")));
  t.SetTotalParcelas(qv::text::Estreito<int>(Int(b.GetCampo("TOTALPARCELAS")), "TOTALPARCELAS"));
  t.SetParcela(qv::text::Estreito<int>(Int(b.GetCampo("PARCELA")), "PARCELA"));
  t.SetCodigoMora(b.GetCampo("CODIGOMORA").AsString());
  t.CodigoMulta = static_cast<qv::boleto::TCodigoMulta>(Int(b.GetCampo("CODIGOMULTA")));
  t.CodigoDesconto = static_cast<qv::boleto::TCodigoDesconto>(Int(b.GetCampo("CODIGODESCONTO")));
  t.DataDocumento = DataGravada(b.GetCampo("DATADOCUMENTO"));
  t.DataProcessamento = DataGravada(b.GetCampo("DATAPROCESSAMENTO"));
  // Kept in a variable because the fine's date below is derived from it: due on 10 March, fined
  // from 11 March.
  const Date vencimento = DataGravada(b.GetCampo("VENCIMENTO"));
  t.SetVencimento(vencimento);
  t.DataMoraJuros = DataGravada(b.GetCampo("DATAMORAJUROS"));
  t.DataDesconto = DataGravada(b.GetCampo("DATADESCONTO"));
  t.DataAbatimento = DataGravada(b.GetCampo("DATAABATIMENTO"));
  t.SetDataProtesto(DataGravada(b.GetCampo("DATAPROTESTO")));
  t.DataLimitePagto = DataGravada(b.GetCampo("DATALIMITEPAGTO"));
  t.DataBaixa = DataGravada(b.GetCampo("DATABAIXA"));
  // The fine runs from the day after the due date, whatever was stored.
  t.DataMulta = vencimento.IsZero() ? Date() : vencimento.AddDias(1);
  t.PercentualMulta = Valor(b.GetCampo("PERCENTUALMULTA")).ToDouble();
  t.SetValorDocumento(Valor(b.GetCampo("VALORDOCUMENTO")));
  t.ValorMoraJuros = Valor(b.GetCampo("VALORMORAJUROS")).ToDouble();
  t.ValorAbatimento = Valor(b.GetCampo("VALORABATIMENTO"));
  t.ValorDesconto = Valor(b.GetCampo("VALORDESCONTO"));
  t.LocalPagamento = b.GetCampo("LOCALPAGAMENTO").AsString();
  t.Mensagem = {b.GetCampo("MENSAGEM").AsString()};
}

std::string TBoletoUtil::NomeArquivoPagador(const std::string& nome, const std::string& documento,
                                            std::vector<std::pair<std::string, std::string>>& usados) {
  std::string r;
  // Slashes and other signs are dropped, so the name holds no path separator. The cast is needed
  // because isalnum is undefined for negative char values.
  for (const char c : API::TrocaCaracterEspecial(nome))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' || c == '.') r += c;
  r = std::string(qv::text::Apara(r));
  // A name of only dots or nothing at all would name no file of its own.
  if (r.find_first_not_of('.') == std::string::npos) r = "Boleto";
  const std::string digitos = API::RemoveMascara(documento);
  // A first "Loja" with document 111 stays "Loja"; a second with 222 becomes "Loja_222", while a
  // repeat of 111 gets "Loja" again, that is, the same file.
  for (const auto& [n, d] : usados)
    if (n == r && d != digitos) {
      r += "_" + digitos;
      break;
    }
  // The final name is recorded, suffix included, so later names are checked against what was
  // really used.
  usados.emplace_back(r, digitos);
  return r;
}

}  // namespace qv::finance::boletos
