/*
 * Judges a snapshot of what was typed on the manifest window and answers in text for the user,
 * where an empty text means the data may go on. The list check gathers lines from independent
 * groups of rules, remembers the page to open, and looks into the product's details once the lists
 * gave no line. The payment, component and instalment checks collect their failed fields under one
 * title, while the insurance check stops at its first failure and names the editor to focus.
 * Nothing is kept between calls, so the caller may repeat a check after each correction.
 */
#include "fiscal/mdfe/janelas/ValidacaoMDFe.h"

#include "core/base/API.h"
#include "platform/text/Texto.h"

#include <QString>

namespace qv::mdfe {

namespace {

constexpr const char* kProduto = "Produto Predominante";
constexpr const char* kVeiculos = "Dados Veículo/Motorista";
constexpr const char* kAquaviario = "Aquaviário";
constexpr const char* kDocumentos = "Documentos";
constexpr const char* kSeguro = "Dados Seguro";

// Characters, as the user counts them, not bytes.
int Caracteres(const std::string& s) { return static_cast<int>(QString::fromStdString(s).size()); }

// The lines of a group's checks, each ended by a line break, under the group's title.
class Aviso {
 public:
  // Keeps the pointer and not a copy, so the title must outlive the object; the callers here pass
  // string literals.
  explicit Aviso(const char* titulo) : titulo_(titulo) {}
  void operator()(const char* linha) { linhas_ += std::string(linha) + "\r\n"; }
  // No line added gives an empty text, which is how the callers tell success from failure, so the
  // title is not shown alone.
  std::string Texto() const {
    if (linhas_.empty()) return {};
    return std::string(titulo_) + ". Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r" + linhas_;
  }

 private:
  const char* titulo_;
  std::string linhas_;
};

bool Vazio(const std::string& s) { return qv::text::Apara(s).empty(); }

std::string DetalhesDoProduto(const TListasMDFe& t) {
  Aviso falha("Dados do Produto Predominante");
  if (t.tipoCarga < 1) falha(" - Tipo de Carga. ");
  // Counted in characters so an accent weighs one: "CAFÉ" is 4 although it takes 5 bytes in UTF-8,
  // and fails; "CAFÉ TORRADO" is 12 and passes.
  if (Caracteres(std::string(qv::text::Apara(t.descricao))) < 6) falha(" - Descrição do Produto (Mínimo 6 dígitos). ");
  // A single CT-e requires the lotação flag; with none, or with two or more, "N" is accepted.
  if (t.ctes == 1 && t.informaLotacao == "N") falha(" - Informar Dados MDF-e Lotaçao. ");
  if (t.possuiProduto == "S" && t.informaLotacao == "S") {
    if (!t.localCarregamento) falha(" - Prenchea o Cep ou Latitude e Longitude de Carregamento do MDF-e. ");
    if (!t.localDescarregamento) falha(" - Prenchea o Cep ou Latitude e Longitude de Descarregamento do MDF-e. ");
  }
  return falha.Texto();
}

}  // namespace

TValidacaoMDFe ValidaListasMDFe(const TListasMDFe& t) {
  TValidacaoMDFe v;
  // The page is overwritten by each failure while the lines pile up: a missing product and then a
  // missing driver show both lines and end on the vehicle page.
  auto falha = [&v](const char* pagina, const char* texto) {
    v.linhas.emplace_back(texto);
    v.pagina = pagina;
  };
  const bool semDescricao = qv::text::Apara(t.descricao).empty();
  // One CT-e beside one NF-e still takes this branch; a second document of either kind makes both
  // the cargo type and the description compulsory.
  if (t.nfes <= 1 && t.ctes <= 1) {
    v.semProdutoPredominante = semDescricao;
  } else {
    if (t.tipoCarga < 1) falha(kProduto, "Favor informar o tipo de carga");
    if (semDescricao) falha(kProduto, "Favor informar o produto predominante");
  }
  if (t.modal == 1) {
    // An else-if chain, so the road group adds one line at most, the earliest step still to be
    // done; the waterway checks below are independent and can add four.
    if (t.veiculos == 0) falha(kVeiculos, "Favor informar um ou mais veiculos");
    else if (!t.temPrincipal) falha(kVeiculos, "Favor informar veículo principal");
    else if (t.motoristas == 0) falha(kVeiculos, "Favor informar o motorista");
    else if (t.veiculoEditando) falha(kVeiculos, "Favor Confirmar lançamento do veículo");
    else if (t.motoristaEditando) falha(kVeiculos, "Favor Confirmar lançamento do Motorista");
  } else if (t.modal == 3) {
    if (t.terminaisEditando) falha(kAquaviario, "Favor Confirmar lançamento das Informações dos terminais");
    if (t.comboioEditando) falha(kAquaviario, "Favor Confirmar lançamento das Embarcações de Comboio");
    if (t.unidadesCargaEditando) falha(kAquaviario, "Favor Confirmar lançamento das Unidades de Garga");
    if (t.unidadesTransporteEditando) falha(kAquaviario, "Favor Confirmar lançamento das Unidades de Transporte");
  }
  // The emitter type picks the document list that counts: 0 needs a CT-e, 1 an NF-e. A row still
  // open is reported before an empty list.
  if (t.tipoEmitente == 0) {
    if (t.cteEditando) falha(kDocumentos, "Favor Confirmar lançamento do CT-e");
    else if (t.ctes == 0) falha(kDocumentos, "Favor realizar lançamento de um CT-e");
  } else if (t.tipoEmitente == 1) {
    if (t.nfeEditando) falha(kDocumentos, "Favor Confirmar lançamento da NF-e");
    else if (t.nfes == 0) falha(kDocumentos, "Favor realizar lançamento de um NF-e");
  }
  if (t.seguroEditando) {
    falha(kSeguro, "Favor confirmar dados do seguro");
  } else if (t.modal == 1 && t.seguros.empty()) {
    falha(kSeguro, "Favor informar seguradora.Preenchimento obrigatório para o modal rodoviário.");
  } else {
    for (const auto& s : t.seguros)
      if (s.responsavel != 0 && !s.temAverbacao) {
        // One line is enough however many insurances lack their endorsement, hence the break.
        falha(kSeguro, "Existe(m) seguro(s) no MDF-e sem averbação!);");
        break;
      }
  }
  // Without a description the details are skipped, which lets a small manifest through with no
  // product at all.
  if (v.linhas.empty() && !semDescricao) {
    v.avisoProduto = DetalhesDoProduto(t);
    if (!v.avisoProduto.empty()) v.pagina = kProduto;
  }
  return v;
}

std::string ValidaPagamentoFrete(const TPagamentoFreteNaTela& p) {
  Aviso falha("Forma de Pagamento Frete");
  if (Vazio(p.nome)) falha(" - Responsável pela Forma Pagamento Frete. ");
  if (p.tipoPessoa == 0 && Vazio(p.cnpj)) falha(" - Cnpj do Responsável pela Forma Pagamento Frete. ");
  else if (p.tipoPessoa == 1 && Vazio(p.cpf)) falha(" - Cpf do Responsável pela Forma Pagamento Frete. ");
  else if (p.tipoPessoa == 2 && Vazio(p.idEstrangeiro))
    falha(" - Id Estrangeiro do Responsável pela Forma Pagamento Frete. ");
  // A filled pix is what makes the bank data compulsory; with it blank these three fields are not
  // looked at.
  if (!Vazio(p.pix)) {
    if (!p.banco) falha(" - Banco. ");
    if (Vazio(p.agencia)) falha(" - Número da Agência. ");
    if (Vazio(p.cnpjInstituicao)) falha(" - Número do CNPJ da Instituição de pagamento Eletrônico. ");
  }
  if (p.componentes == 0) falha(" - Componente de Pagamento. ");
  return falha.Texto();
}

std::string ValidaComponentePagamento(const TComponentePagamentoNaTela& c) {
  Aviso falha("Componente Forma de Pagamento Frete");
  if (c.tipo < 1) falha(" - Tipo Componente. ");
  if (!c.valorPositivo) falha(" - Valor do Componente. ");
  if (c.tipo == 99 && Vazio(c.descricao)) falha(" - Descrição do Componente. ");
  if (!c.contratoPositivo) falha(" - Valor do Contrato. ");
  return falha.Texto();
}

std::string ValidaParcela(const TParcelaNaTela& p) {
  Aviso falha("Dados do Prazo de Pagamento");
  if (p.numero < 1) falha(" - Número da Parcela. ");
  // Due today is 0 days and passes; yesterday is -1 and fails.
  if (p.diasAteVencimento < 0) falha(" - Vencimento da Parcela. ");
  if (!p.valorPositivo) falha(" - Valor da Parcela. ");
  return falha.Texto();
}

TConferenciaSeguro ConfereSeguro(const TDadosSeguroNaTela& s) {
  const bool comSeguro = s.responsavel != 0;
  // Asked before the fields, so a row with no endorsement hears of that first even when its other
  // fields are blank too.
  if (comSeguro && s.averbacoes == 0)
    return {"Não é possível gravar seguro sem averbação!", "btnAdicionarAverbSergMdfe"};
  if (comSeguro) {
    Aviso falha("Campo(s) informado(s) inválido(s)");
    if (s.tipoPessoa == 1 && Vazio(s.cpfResponsavel)) falha(" - Cpf responsável seguro. ");
    if (s.tipoPessoa == 0 && Vazio(s.cnpjResponsavel)) falha(" - Cnpj responsável seguro. ");
    if (Vazio(s.seguradora)) falha(" - Nome seguradora. ");
    if (Vazio(s.cnpjSeguradora)) falha(" - Cnpj seguradora. ");
    if (Vazio(s.apolice)) falha(" - Apólice seguradora. ");
    if (auto texto = falha.Texto(); !texto.empty()) return {std::move(texto), "edtNomeSeguradora"};
  }
  // The check digits are verified for responsavel 0 as well, which skipped the blank-field checks
  // above: a row without insurance still needs valid documents.
  if (s.tipoPessoa == 1) {
    if (!qv::core::API::validaCPF(s.cpfResponsavel)) return {"CPF do responsavel do seguro inválido!", "edtCpfRespSeguro"};
  } else if (!qv::core::API::validaCNPJ(s.cnpjResponsavel)) {
    return {"CNPJ do responsavel do seguro inválido!", "edtCnpjRespSeguro"};
  }
  if (!qv::core::API::validaCNPJ(s.cnpjSeguradora)) return {"Cnpj da seguradora Inválido!", "edtCnpjSeguradora"};
  return {};
}

std::string ConfereAverbacao(const std::string& numero) {
  const auto n = Caracteres(std::string(qv::text::Apara(numero)));
  if (n == 0) return "Preencha o número de averbação para continuar!";
  // The layout's nAver: 1 to 40 characters.
  if (n > 40) return "Número de averbação maior que 40 caracteres. Favor verificar!";
  return {};
}

}  // namespace qv::mdfe
