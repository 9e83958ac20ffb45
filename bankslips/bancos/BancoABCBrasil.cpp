/*
 * Gives the slip engine the layouts, codes and texts of bank 246. The constructor hands the base
 * class column tables, and fields marked DoBanco come back to CampoSegmento240 or CampoDetalhe400
 * for their values. In a CNAB 240 remittance the totals by characteristic are zeroed at the start,
 * grow with each title written and are read for the lot trailer, so that order matters. The CNAB
 * 400 detail uses Industrial do Brasil's columns with four fields answered here. On a return, the
 * title's occurrence must be known before its reasons, because one reason code has different texts
 * under different occurrences.
 */
#include "bankslips/bancos/BancoABCBrasil.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoC6.h"
#include "bankslips/bancos/BancoFibra.h"
#include "bankslips/bancos/BancoIndustrialBrasil.h"
#include "bankslips/bancos/BancoItau.h"
#include "platform/text/Texto.h"

#include <array>
#include <cmath>
#include <span>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::Maiusculas;
using qv::text::RetirarAcentos;
using qv::text::SoDigitos;

// The return codes the bank reads and names back, in its words: each layout's, read first, then the common
// ones (02, 03, 04 and 19 as every bank words them).
constexpr TLinhaOcorrencia kOcorrencias240ABC[] = {
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
};
// The same four codes and texts as in CNAB 240, tied to other kinds: 24 reads as
// toRetornoCustasCartorio here and as toRetornoRetiradoDeCartorio there. This is why they stay out
// of the shared table, where one row would serve both layouts.
constexpr TLinhaOcorrencia kOcorrencias400ABC[] = {
    {17, T::toRetornoLiquidadoEmCartorio, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {24, T::toRetornoCustasCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoRecebimentoInstrucaoProtestar, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, T::toRetornoRecebimentoInstrucaoSustarProtesto, "26-Instrução Rejeitada"},
};
// The first list picks rows from the common table by code and the second adds the bank's own. A
// row serves both ways, from code to kind when a return is read and from kind to code and text
// when it is named, so changing a kind here affects both.
constexpr auto kOcorrenciasABC = OcorrenciasComuns240(
    {2, 3, 4, 19},
    {
        {1, T::toRetornoTituloNaoExiste, "01-Título Não Existe"},
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, T::toRetornoBaixaAutomatica, "09-Baixa"},
        {11, T::toRetornoTituloEmSer, "11-Títulos em Carteira (Em Ser)"},
        {12, T::toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoAbatimentoCancelado, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEntradaEmCartorio, "23-Remessa a Cartório (Aponte em Cartório)"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Dados Rejeitada"},
        {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
        {94, T::toRemessaAlterarVencSustarProtesto,
         "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
        {96, T::toRemessaAlterarSeuNumero, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
        {98, T::toRetornoConfirmacaoAlteracaoJurosMora, "98-Confirma Recebimento de Instrução de Alteração de Mora"},
    });
// The codes it reads but does not name back: the common ones, then each layout's DDA answers.
constexpr std::array<TLinhaOcorrencia, 5> kLidosABC = {{
    {10, T::toRetornoBaixadoInstAgencia, {}},
    {15, T::toRetornoProtestado, {}},
    {16, T::toRetornoTituloJaBaixado, {}},
    {21, T::toRetornoEncaminhadoACartorio, {}},
    {22, T::toRetornoRetiradoDeCartorio, {}},
}};
// These rows have no text because they serve reading alone. A kind may still be named through
// another row: 37 is read here as toRetornoTituloDDARecusadoCIP, whose named row in
// kOcorrenciasABC is 53. The kinds of 35 and 36 have no such row, so TipoOcorrenciaToCod raises
// for them.
constexpr auto kLidos240ABC = JuntaTabelas(kLidosABC, std::to_array<TLinhaOcorrencia>({
                                                          {35, T::toRetornoTituloDDAReconhecidoPagador, {}},
                                                          {36, T::toRetornoTituloDDANaoReconhecidoPagador, {}},
                                                          {37, T::toRetornoTituloDDARecusadoCIP, {}},
                                                      }));
// The DDA answers have other numbers in this layout, 51 to 53 in place of 35 to 37, for the same
// three kinds. Code 53 has the same kind in kOcorrenciasABC, and the two rows must go on agreeing.
constexpr auto kLidos400ABC = JuntaTabelas(kLidosABC, std::to_array<TLinhaOcorrencia>({
                                                          {51, T::toRetornoTituloDDAReconhecidoPagador, {}},
                                                          {52, T::toRetornoTituloDDANaoReconhecidoPagador, {}},
                                                          {53, T::toRetornoTituloDDARecusadoCIP, {}},
                                                      }));
// A kind of no row has no code: the bank refuses it (TipoOcorrenciaToCod).
constexpr TOcorrenciasRetorno kRetornoABC{
    .c240 = {.tabelas = {kOcorrencias240ABC, kOcorrenciasABC}, .lidas = kLidos240ABC},
    .c400 = {.tabelas = {kOcorrencias400ABC, kOcorrenciasABC}, .lidas = kLidos400ABC},
    .codigoPadrao = ""};

// The rejections the bank words its own way; the other numbered ones of its list are the FEBRABAN standard's.
constexpr TLinhaMotivo kRecusasABC[] = {
    {"01", "BANCO INVÁLIDO"},
    {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"EB", "HSBC NÃO ACEITA ENDEREÇO SACADO COM MAIS DE 38 CARACTERES"},
    {"G1", "ENDEREÇO DO SACADOR INCOMPLETO (LEI 12.039)"},
    {"HD", "TÍTULO COM ACEITE"},
};

// Consulted for occurrence 28 alone. The numbering has gaps, such as 14 and 15, and a code in a
// gap gets an empty description.
constexpr TLinhaMotivo kTarifasABC[] = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas de Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"16", "Tarifa Sobre Informações Via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"96", "Tarifa Sobre Instruções – Mês anterior"},
    {"97", "Tarifa Sobre Baixas – Mês anterior"},
    {"98", "Tarifa Sobre Entradas – Mês anterior"},
    {"99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
};

// Tells how a title was settled or written off, for occurrences 06, 09 and 17. The codes overlap
// those of kTarifasABC and kRecusasABC, so a code means nothing until the occurrence has chosen
// the table.
constexpr TLinhaMotivo kCanaisABC[] = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "No Próprio Banco"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Por Meio Eletrônico"},
    {"07", "Após Feriado Local"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente Arquivo"},
    {"11", "Comandada Cliente Online"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
    {"15", "Título Excluído"},
};

// Added to the movements the banks have in common. The numbers belong to this layout: 10 lifts the
// protest and writes the title off here, but in kMovimentos400ABC it asks for no protest, so the
// two tables cannot be merged.
constexpr auto kMovimentos240ABC = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaSustarProtestoBaixarTitulo},
        {11, T::toRemessaSustarProtestoManterCarteira},
        {30, T::toRemessaRecusaAlegacaoSacado},
    });
constexpr auto kMovimentos400ABC = MovimentosComuns(
    {
        {1, T::toRemessaRegistrar},
        {18, T::toRemessaSustarProtesto},
        {10, T::toRemessaNaoProtestar},
        {47, T::toRemessaAlterarValorTitulo},
    });

// Compares the code as text, so "1" does not find "01". An unknown code gives nullopt rather than
// empty text, which lets CodMotivoRejeicaoToDescricao go on to the standard's list.
std::optional<std::string_view> BuscaABC(std::span<const TLinhaMotivo> tabela, std::string_view codigo) {
  for (const auto& l : tabela)
    if (l.codigo == codigo) return l.texto;
  return std::nullopt;
}

// The lot counter of a title's characteristic and its code in segment P; none for another characteristic.
int CaracteristicaABC(TCaracTitulo c) {
  // The result indexes three things of four entries each: fpQtdCobranca, fpTotalCobranca and
  // kCodigosCaracteristicaABC. A caller must test for -1 before using it as an index.
  switch (c) {
    case TCaracTitulo::tcSimples: return 0;
    case TCaracTitulo::tcVinculada: return 1;
    case TCaracTitulo::tcCaucionada: return 2;
    case TCaracTitulo::tcDescontada: return 3;
    default: return -1;
  }
}
// Kept in the order of CaracteristicaABC, not of the codes: tcVinculada is index 1 and is written
// "5", tcCaucionada is index 2 and is written "3".
constexpr const char* kCodigosCaracteristicaABC[] = {"1", "5", "3", "4"};

// A payer or guarantor kind in segment Q; a payer of no kind leaves the column blank.
std::string PessoaABC(TPessoaBoleto p) {
  switch (p) {
    case TPessoaBoleto::pFisica: return "1";
    case TPessoaBoleto::pJuridica: return "2";
    case TPessoaBoleto::pOutras: return "9";
    default: return {};
  }
}

constexpr TColunaHeader400 kHeader400ABC[] = {
    {27, 46, TDadoHeader400::CodigoTransmissao},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 394, TDadoHeader400::Brancos},
};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: a ten-digit nosso número at 063-072, the wallet at 083-085 and the credit
// date at 386-391.
constexpr TColunaRetorno400 kRetorno400ABC[] = {
    {38, 62, R::SeuNumero},          {63, 72, R::NossoNumero},        {83, 85, R::Carteira},
    {117, 126, R::NumeroDocumento},  {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},
    {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},   {176, 188, R::ValorDespesaCobranca},
    {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},    {267, 279, R::ValorMoraJuros},   {386, 391, R::DataCredito},
};

}  // namespace

namespace {

using HAbc = TDadoHeader240;
using FAbc = TFormaColuna;

// ABC's file header: the agreement at 33-52 and again in place of agency and account, the name in capitals
// without accents, "BANCO ABC BRASIL", layout 040 and density 00000.
constexpr TColunaHeader240 kHeaderArquivo240ABC[] = {
    {1, 3, HAbc::Banco},        {4, 7, HAbc::Constante, FAbc::Texto, "0000"}, {8, 8, HAbc::Constante, FAbc::Texto, "0"},
    {9, 17, HAbc::Brancos},     {18, 18, HAbc::TipoInscricaoPessoa},   {19, 32, HAbc::CNPJCPF, FAbc::Zeros},
    {33, 52, HAbc::Convenio},   {53, 72, HAbc::Convenio},              {73, 102, HAbc::NomeCedente},
    {103, 132, HAbc::Texto, FAbc::Texto, "BANCO ABC BRASIL"}, {133, 142, HAbc::Brancos},
    {143, 143, HAbc::Constante, FAbc::Texto, "1"}, {144, 151, HAbc::DataArquivo}, {152, 157, HAbc::Hora},
    {158, 163, HAbc::NumeroRemessa}, {164, 166, HAbc::Constante, FAbc::Texto, "040"},
    {167, 171, HAbc::Constante, FAbc::Texto, "00000"}, {172, 240, HAbc::Brancos},
};
// And its lot header, of layout 030.
constexpr TColunaHeader240 kHeaderLote240ABC[] = {
    {1, 3, HAbc::Banco},        {4, 7, HAbc::Constante, FAbc::Texto, "0001"}, {8, 8, HAbc::Constante, FAbc::Texto, "1"},
    {9, 9, HAbc::Constante, FAbc::Texto, "R"}, {10, 11, HAbc::Constante, FAbc::Texto, "01"}, {12, 13, HAbc::Brancos},
    {14, 16, HAbc::Constante, FAbc::Texto, "030"}, {17, 17, HAbc::Brancos}, {18, 18, HAbc::TipoInscricaoPessoa},
    {19, 33, HAbc::CNPJCPF, FAbc::Zeros}, {34, 53, HAbc::Convenio},    {54, 73, HAbc::Convenio},
    {74, 103, HAbc::NomeCedente},   {104, 183, HAbc::Brancos},             {184, 191, HAbc::NumeroRemessa},
    {192, 199, HAbc::DataArquivo}, {200, 207, HAbc::Constante, FAbc::Texto, "00000000"}, {208, 240, HAbc::Brancos},
};

using R = TCampoRetorno400;

// ABC's segment T carries the seu número at 59-73, where FEBRABAN has the document, and reads it as both.
constexpr TColunaRetorno400 kSegmentoT240ABC[] = {
    {59, 73, R::SeuNumero},      {59, 73, R::NumeroDocumento}, {58, 58, R::Carteira},
    {82, 96, R::ValorDocumento}, {199, 213, R::ValorDespesaCobranca}, {74, 81, R::Vencimento},
    {16, 17, R::Ocorrencia},
};

// ABC Brasil's fields of its CNAB 240 segments no column kind says.
enum class CampoABC240 {
  // Starting at 100 keeps these numbers apart from the fields of Industrial do Brasil's detail, as
  // CampoDetalhe400 tells the two sets apart by that limit alone. The order counts as well:
  // CampoSegmento240 takes everything from NumeroNFe2 on as belonging to the second note, so a new
  // field goes before NumeroNFe1.
  Modalidade = 100, Caracteristica, Distribuicao, CodigoDesconto, Pessoa, Endereco, Avalista, Multa,
  // The first and the second NF-e of segment Y: number, value, issue date, key.
  NumeroNFe1, ValorNFe1, EmissaoNFe1, ChaveNFe1, NumeroNFe2, ValorNFe2, EmissaoNFe2, ChaveNFe2
};
constexpr int operator+(CampoABC240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// ABC Brasil's CNAB 240 segments P, Q, R and S, and Y for a title with NF-e.
constexpr TColunaDetalhe400 kSegmentoPABC[] = {
    {18, 37, D::Convenio},
    {38, 38, D::Constante, F::Texto, "5"},
    {39, 43, D::Constante, F::Texto, "00000"},
    {44, 46, D::DoBanco, F::Zeros, {}, +CampoABC240::Modalidade},
    {47, 56, D::NossoNumero, F::Zeros},
    {57, 57, D::DigitoNossoNumero, F::Zeros},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoABC240::Caracteristica},
    {59, 61, D::Constante, F::Texto, "122"},
    {62, 62, D::DoBanco, F::Texto, {}, +CampoABC240::Distribuicao},
    {63, 77, D::SeuNumero},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "000000"},
    {107, 108, D::Constante, F::Texto, "02"},
    {109, 109, D::AceiteSN},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraDiaOuIsento},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::ValorMoraJuros},
    {142, 142, D::DoBanco, F::Texto, {}, +CampoABC240::CodigoDesconto},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::NossoNumeroComDigito},
    {221, 221, D::Instrucao1},
    {222, 223, D::DiasAteProtesto},
    {224, 224, D::Instrucao2},
    {225, 227, D::DiasAteBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// Like the other segment tables it starts at column 18: the 17 columns before it hold what every
// CNAB 240 segment shares, such as bank, lot, sequence, segment letter and movement. From there
// the rows must run to 240 without a gap.
constexpr TColunaDetalhe400 kSegmentoQABC[] = {
    {18, 18, D::DoBanco, F::Texto, {}, +CampoABC240::Pessoa},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome, F::Aparado},
    {74, 113, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoABC240::Endereco},
    {114, 128, D::SacadoBairro, F::Aparado},
    {129, 133, D::SacadoCEPPrefixo, F::Zeros},
    {134, 136, D::SacadoCEPSufixoDoPrefixo, F::Zeros},
    {137, 151, D::SacadoCidade, F::Aparado},
    {152, 153, D::SacadoUF},
    {154, 154, D::DoBanco, F::Texto, {}, +CampoABC240::Avalista},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 240, D::Brancos},
};
// The fine as a rate in hundredths of hundredths.
constexpr TColunaDetalhe400 kSegmentoRABC[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 41, D::Zeros},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 65, D::Zeros},
    {66, 66, D::CodigoMultaTaxa},
    {67, 74, D::DataMultaSeHouver},
    {75, 89, D::DoBanco, F::Numero, "PercentualMulta", +CampoABC240::Multa},
    {90, 240, D::Brancos},
};
constexpr TColunaDetalhe400 kSegmentoSABC[] = {
    {18, 20, D::Constante, F::Texto, "101"},
    {21, 90, D::Mensagem1},
    {91, 160, D::Mensagem2},
    {161, 162, D::Constante, F::Texto, "01"},
    {163, 240, D::Brancos},
};
// A key of another length is cut or blank-filled to its 44 columns; a second note absent is blanks and zeros.
constexpr TColunaDetalhe400 kSegmentoYABC[] = {
    {18, 19, D::Constante, F::Texto, "52"},
    {20, 34, D::DoBanco, F::Texto, {}, +CampoABC240::NumeroNFe1},
    {35, 49, D::DoBanco, F::Numero, "ValorNFe", +CampoABC240::ValorNFe1},
    {50, 57, D::DoBanco, F::Texto, {}, +CampoABC240::EmissaoNFe1},
    {58, 101, D::DoBanco, F::Texto, {}, +CampoABC240::ChaveNFe1},
    {102, 116, D::DoBanco, F::Texto, {}, +CampoABC240::NumeroNFe2},
    {117, 131, D::DoBanco, F::Numero, "ValorNFe", +CampoABC240::ValorNFe2},
    {132, 139, D::DoBanco, F::Texto, {}, +CampoABC240::EmissaoNFe2},
    {140, 183, D::DoBanco, F::Texto, {}, +CampoABC240::ChaveNFe2},
    {184, 240, D::Brancos},
};
// P, Q, R and S carry no condition, while Y is marked DoBanco, which leaves the choice to
// SegmentoDoTitulo240: a title without NF-e has no segment Y.
constexpr TSegmento240 kSegmentosABC[] = {
    {'P', kSegmentoPABC}, {'Q', kSegmentoQABC}, {'R', kSegmentoRABC}, {'S', kSegmentoSABC},
    {'Y', kSegmentoYABC, TQuandoSegmento240::DoBanco},
};

}  // namespace

namespace {
// ABC Brasil's segment P carries the company's number in the document's columns, the nosso número at 196-220; its fine a rate of four decimals.
constexpr TDesvioLeiaute kDesviosABC[] = {
    {240, 'P', "Identificação do Título na Empresa", 63, 77, "Banco ABC Brasil, Layout CNAB 240, Segmento P: seu número (063-077), nosso número com dígito (196-220)"},
    {240, 'R', "Valor/Percentual a Ser Aplicado", 75, 89, "Banco ABC Brasil, Layout CNAB 240, Segmento R: percentual da multa com quatro decimais", "4 decimais"},
    {240, 'T', "Identificação do Título na Empresa", 59, 73, "Banco ABC Brasil, Layout CNAB 240, Segmento T (retorno): o seu número em 059-073, sem número do documento"},
    {240, 'T', "Número do Documento de Cobrança", 0, 0, "Banco ABC Brasil, Layout CNAB 240, Segmento T (retorno): o seu número em 059-073, sem número do documento"},
};
}  // namespace

// The tables are handed over by reference, not copied, which holds because they are constants with
// static storage. The sizes set here go together with the columns: a nosso número of 10 digits
// matches 47-56 of segments P and T and 63-72 of the CNAB 400 return.
TBancoABCBrasil::TBancoABCBrasil(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosABC;
  OcorrenciasRetorno = &kRetornoABC;
  ColunasHeaderArquivo240 = kHeaderArquivo240ABC;
  ColunasHeaderLote240 = kHeaderLote240ABC;
  ColunasRetorno400 = kRetorno400ABC;
  ColunasSegmentoT240 = kSegmentoT240ABC;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  ColunasHeader400 = kHeader400ABC;
  // CampoDetalhe400 writes this number again as the literal "246", so the two must agree.
  Numero = 246;
  Digito = 2;
  Nome = "ABC Brasil";
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 8;
  TamanhoCarteira = 3;
  // Industrial do Brasil's detail under ABC's code, number, movements and species.
  ColunasDetalhe400 = industrial::ColunasDetalhe400();
  SegmentosRemessa240 = kSegmentosABC;
  // This trailer has a count and a value for each wallet, which ContagemTrailer240 supplies from
  // the four running totals.
  ColunasTrailerLote240 = kTrailerLote240PorCarteira;
}

std::string TBancoABCBrasil::GetLocalPagamento() const { return "Pagável em toda rede bancária"; }

// Weighs agency, wallet and nosso número as one text: agency 0001, wallet 110 and number 123 give
// 00011100000000123. The nosso número is filled to ten digits so that the digit does not depend on
// how it was typed. The barcode and the printed nosso número both take their digit from here and
// so always match.
std::string TBancoABCBrasil::CalcularDigitoVerificador(const TTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(),
                              Cedente().Agencia() + titulo.Carteira() + ZerosAEsquerda(titulo.NossoNumero(), 10));
}

// The parts add up to 4 + 3 + 7 + 10 + 1 = 25 digits, the size of the free field in a slip's
// barcode, so no width can change alone. Agency 0001, wallet 110, operation 1234 and number 123
// give 0001 110 0001234 0000000123 and the check digit, without the spaces. The names passed along
// say which field an error is about.
std::string TBancoABCBrasil::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return ZerosNoCampo(c.Agencia(), 4, "Agência") + ZerosNoCampo(titulo.Carteira(), 3, "Carteira") +
         ZerosNoCampo(c.Operacao, 7, "Operação") +
         ZerosNoCampo(titulo.NossoNumero(), 10, "Nosso Número") + CalcularDigitoVerificador(titulo);
}

// Agency 0001 with digit 9, wallet 110 and number 123 print as 00019/110/0000000123- and the check
// digit; the agency's digit follows it with no separator.
std::string TBancoABCBrasil::MontarCampoNossoNumero(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + titulo.Carteira() + "/" + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         "-" + CalcularDigitoVerificador(titulo);
}

std::string TBancoABCBrasil::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// CNAB 240 ---------------------------------------------------------------------------------------------------

void TBancoABCBrasil::IniciaRemessa240(int NumeroRemessa) {
  TBancoClass::IniciaRemessa240(NumeroRemessa);
  // Without this, a second remittance from the same object would carry the first one's totals into
  // its lot trailer.
  for (int i = 0; i < 4; ++i) {
    fpQtdCobranca[i] = 0;
    fpTotalCobranca[i] = Currency();
  }
}


// The kind of the title's occurrence picks the code from the CNAB 240 table; CampoDetalhe400 does
// the same with the table of its own layout.
std::string TBancoABCBrasil::MovimentoSegmentos240(const TTitulo& titulo) const {
  return CodigoDoMovimento(kMovimentos240ABC, titulo.OcorrenciaOriginal.Tipo);
}

// Settles the beneficiary and the title before the columns are read, since segment P takes
// Instrucao1 and Instrucao2 from the title. The changes stay in both objects after the file is
// written. Preparing an unchanged title again gives the same result, because the defaults filled
// in here are codes the checks accept.
void TBancoABCBrasil::PreparaSegmentos240(TTitulo& titulo) {
  TCedente& c = Cedente();
  // The bank registers every title and the client issues it: the beneficiary keeps that from now on.
  c.TipoCarteira = TTipoCarteira::tctRegistrada;
  c.TipoDocumento = 2;
  c.ResponEmissao = TResponEmissao::tbCliEmite;
  // Must be refused here: CampoSegmento240 writes "1" when the bank distributes and "2" for
  // anything else, so a value not filled in would go out as distribution by the client.
  if (c.IdentDistribuicao != TIdentDistribuicao::tbBancoDistribui &&
      c.IdentDistribuicao != TIdentDistribuicao::tbClienteDistribui)
    throw EBoletoException("Campo IdentDistribuicao do cedente não informado");
  titulo.Instrucao1 = std::string(Apara(titulo.Instrucao1));
  titulo.Instrucao2 = std::string(Apara(titulo.Instrucao2));
  // Protest counts only with a date later than the due date. A title due on the 10th with protest
  // on the 15th keeps its code, or gets "1" if it has none; with protest on the 10th itself it
  // takes the other branch.
  if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento()) {
    const std::string& i1 = titulo.Instrucao1;
    if (!i1.empty() && i1 != "0" && i1 != "1" && i1 != "2" && i1 != "3" && i1 != "9")
      throw EBoletoException("Código de protesto informado incorretamente!");
    if (i1.empty()) titulo.Instrucao1 = "1";
  } else {
    // Replaces any code the caller gave, even one the check above would refuse, because there is
    // no protest to instruct.
    titulo.Instrucao1 = "3";
  }
  const std::string& i2 = titulo.Instrucao2;
  // Checked with or without protest, since column 224 is written for each title. An empty code is
  // accepted here and becomes "2" below.
  if (!i2.empty() && i2 != "1" && i2 != "2" && i2 != "3")
    throw EBoletoException("Código de Baixa/Devolução informado incorretamente!");
  if (i2.empty()) titulo.Instrucao2 = "2";
}

// The segment goes unexamined because Y is the one marked DoBanco in kSegmentosABC. If another
// segment gets that mark, this must look at its letter as well.
bool TBancoABCBrasil::SegmentoDoTitulo240(const TSegmento240&, const TTitulo& titulo) const {
  return !titulo.ListaDadosNFe.empty();
}

void TBancoABCBrasil::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  // A title of another characteristic enters no total, in line with the empty code
  // CampoSegmento240 gives for column 58. Two tcSimples titles of 100.00 and 50.00 leave a count
  // of 2 and a total of 150.00 at index 0.
  const int carac = CaracteristicaABC(titulo.CaracTitulo);
  if (carac < 0) return;
  ++fpQtdCobranca[carac];
  fpTotalCobranca[carac] += titulo.ValorDocumento();
}

// Answers the DoBanco columns of the segments with text, which the form in each row then fits to
// its width. Rows of form Numero need plain digits, so amounts and rates are returned as whole
// numbers without a separator.
std::string TBancoABCBrasil::CampoSegmento240(int campo, const TTitulo& titulo) const {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const int carac = CaracteristicaABC(titulo.CaracTitulo);
  const int nota = campo >= +CampoABC240::NumeroNFe2 ? 1 : 0;
  // Null when the title has fewer notes than the column asks for. With a single NF-e the fields of
  // the first note are filled, and those of the second fall back to the blanks or zeros given
  // below.
  const TDadosNFeBoleto* n = nota < static_cast<int>(titulo.ListaDadosNFe.size()) ? &titulo.ListaDadosNFe[nota] : nullptr;
  switch (static_cast<CampoABC240>(campo)) {
    case CampoABC240::Modalidade: return c.Modalidade;
    // The test comes first because an index of -1 would read before the start of the array.
    case CampoABC240::Caracteristica: return carac < 0 ? "" : kCodigosCaracteristicaABC[carac];
    case CampoABC240::Distribuicao: return c.IdentDistribuicao == TIdentDistribuicao::tbBancoDistribui ? "1" : "2";
    case CampoABC240::CodigoDesconto:
      // The code needs both an amount and a date: a discount of 10.00 without a date goes out as
      // "0".
      return titulo.ValorDesconto > 0 && !titulo.DataDesconto.IsZero() ? "1" : "0";
    case CampoABC240::Pessoa: return PessoaABC(s.Pessoa);
    case CampoABC240::Endereco:
      return std::string(Apara(s.Logradouro)) + " " + std::string(Apara(s.Numero)) + std::string(Apara(s.Complemento));
    case CampoABC240::Avalista:
      // The guarantor's document decides whether there is one, so a kind set without a document
      // still gives "0".
      return s.SacadoAvalista.CNPJCPF.empty() ? "0" : PessoaABC(s.SacadoAvalista.Pessoa);
    case CampoABC240::Multa:
      // Four decimals are implied: a fine of 2% is written as 20000 and one of 0.5% as 5000.
      // Rounding matters because the product of a double can fall just below the whole number, and
      // cutting it would lose one unit. A negative fine is written as 0.
      return std::to_string(titulo.PercentualMulta > 0 ? std::llround(titulo.PercentualMulta * 10000) : 0);
    case CampoABC240::NumeroNFe1:
    case CampoABC240::NumeroNFe2: return n ? n->NumNFe : std::string();
    case CampoABC240::ValorNFe1:
    // Whole cents, so 1234.56 becomes "123456".
    case CampoABC240::ValorNFe2: return n ? std::to_string(Centavos(n->ValorNFe)) : "0";
    case CampoABC240::EmissaoNFe1:
    case CampoABC240::EmissaoNFe2:
      // A missing note and a note without a date both give eight zeros, which keeps the date
      // column numeric.
      return n && !n->EmissaoNFe.IsZero() ? n->EmissaoNFe.Formata("ddmmyyyy") : "00000000";
    case CampoABC240::ChaveNFe1:
    case CampoABC240::ChaveNFe2: return n ? n->ChaveNFe : std::string(44, '0');
  }
  return {};
}

// Reads the totals kept by TituloEscrito240 and does not look at the records passed in, so it is
// right only after the last title of the lot. The positions are those of CaracteristicaABC, and
// the other figures of the structure are left at zero.
TContagem240 TBancoABCBrasil::ContagemTrailer240(const std::vector<std::string>&) {
  TContagem240 n{0, 0, {}, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    n.titulosCarteira[i] = fpQtdCobranca[i];
    n.valorCarteira[i] = fpTotalCobranca[i];
  }
  return n;
}

// CNAB 400 ---------------------------------------------------------------------------------------------------

std::string TBancoABCBrasil::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // The segment tables use the same row type as the CNAB 400 detail, so their fields can arrive
  // here too. Numbers from 100 on are this bank's and go to CampoSegmento240; lower ones are
  // Industrial do Brasil's and go to the switch below.
  if (campo >= +CampoABC240::Modalidade) return CampoSegmento240(campo, titulo);
  using industrial::Campo;
  switch (static_cast<Campo>(campo)) {
    case Campo::Empresa: return Cedente().CodigoTransmissao;
    case Campo::Numero: return "246";
    case Campo::Movimento: return CodigoDoMovimento(kMovimentos400ABC, titulo.OcorrenciaOriginal.Tipo);
    case Campo::Especie:
      return CodigoDaEspecie(industrial::kEspecies400, titulo.EspecieDoc, titulo.EspecieDoc);
    // The fields not replaced above keep Industrial do Brasil's answer, so a change there also
    // alters this bank's detail.
    default: return industrial::Campo400(static_cast<Campo>(campo), Cedente(), titulo);
  }
}

void TBancoABCBrasil::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                  std::vector<std::string>& registros) {
  // Worked out again at each call because `registros` grows in between: with 4 earlier records and
  // 1 in the list it gives 6, and after one more is added it gives 7. A record that comes back
  // empty is not added, so it uses up no number.
  const auto proxima = [&] { return static_cast<int>(anteriores + registros.size()) + 1; };
  if (std::string b = MontarRegistroBeneficiarioFinal400(titulo, proxima()); !b.empty())
    registros.push_back(std::move(b));
  if (std::string m = MontarRegistroMensagem400(titulo, proxima()); !m.empty()) registros.push_back(m);
  // Takes the last number used, hence the - 1, whereas the two builders above take the number of
  // the record they build. The argument is worked out once, before the loop starts adding to the
  // list.
  for (auto& nfe : GerarRegistrosNFe(titulo, proxima() - 1)) registros.push_back(std::move(nfe));
}

std::string TBancoABCBrasil::MontarRegistroBeneficiarioFinal400(const TTitulo& titulo, int sequencia) const {
  return industrial::BeneficiarioFinal400(titulo, IdentificaTitulo(&titulo), sequencia);
}

// Informativo wins when at least one of its lines has text; otherwise Mensagem is used. A list of
// empty lines counts as empty, so {"", ""} in Informativo still lets Mensagem through. With
// neither, the result is empty text and the caller adds no record.
std::string TBancoABCBrasil::MontarRegistroMensagem400(const TTitulo& titulo, int sequencia) const {
  const auto vazio = [](const std::vector<std::string>& l) {
    for (const auto& s : l)
      if (!s.empty()) return false;
    return true;
  };
  const std::vector<std::string>& linhas = vazio(titulo.Informativo) ? titulo.Mensagem : titulo.Informativo;
  if (vazio(linhas)) return {};
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 2, "20");
  for (std::size_t i = 0; i < 5; ++i) {
    // Five lines of 69 columns: the first takes 3-71, the second 72-140 and the last 279-347,
    // which is why the blanks start at 348. Lines that do not exist are written empty, and those
    // after the fifth are left out.
    const int de = 3 + static_cast<int>(i) * 69;
    r.Abreviado(de, de + 68, i < linhas.size() ? linhas[i] : std::string(), "Mensagem");
  }
  r.Brancos(348, 394).Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

std::vector<std::string> TBancoABCBrasil::GerarRegistrosNFe(const TTitulo& titulo, int sequencia) const {
  return fibra::RegistrosNFe(titulo, IdentificaTitulo(&titulo), sequencia);
}

// Returns ----------------------------------------------------------------------------------------------------

void TBancoABCBrasil::ArquivoDeOutroBanco240() const {
  throw EBoletoException(Componente().NomeArqRetorno + " não é um arquivo de retorno do banco\r\nBanco ABC Brasil");
}

void TBancoABCBrasil::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  std::string documento = SoDigitos(Coluna(header, 19, 32));
  if (documento.size() > 14) documento = documento.substr(documento.size() - 14);
  TCedente& c = Cedente();
  // With LeCedenteRetorno the beneficiary comes from the file, so there is nothing to compare.
  // Otherwise the documents must agree, and this is tested before the first assignment, so a
  // refused file leaves the beneficiary as it was. An accepted file replaces the name and code in
  // both cases.
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EBoletoException("CNPJ\\CPF do arquivo inválido");
  c.Nome = TextoColuna(header, 73, 102);
  c.CodigoCedente = TextoColuna(header, 33, 52);
  AssumeCNPJCPF(documento);
  // Any value but 1 is taken as a company, including one that is neither; LerSegmentoT240 treats
  // the payer's kind the same way.
  c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
}

void TBancoABCBrasil::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // Reads 47 to 46 + 10 = 56 and leaves out the check digit that segment P puts at 57: with it the
  // number would have 11 digits, and SetNossoNumero raises above the bank's maximum.
  t.SetNossoNumero(Coluna(linha, 47, 46 + TamanhoMaximoNossoNum));
  t.Sacado.Pessoa = Coluna(linha, 133, 133) == "1" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  t.Sacado.CNPJCPF = std::string(Apara(Coluna(linha, 134, 148)));
  t.Sacado.NomeSacado = std::string(Apara(TextoColuna(linha, 149, 188)));
  // A title the CIP refused carries the CIP's code at 214-221 as its one reason.
  if (t.OcorrenciaOriginal.Tipo == T::toRetornoTituloDDARecusadoCIP) {
    const std::string codigo(Coluna(linha, 214, 221));
    t.MotivoRejeicaoComando.push_back(codigo);
    t.DescricaoMotivoRejeicaoComando.push_back(codigo);
    // Leaves before the loop, which would cut the same columns into pairs and add them as further
    // reasons.
    return;
  }
  // Five codes of two characters, at 214, 216, 218, 220 and 222. Blank ones and "00" are skipped
  // in both lists, so a reason and its description share an index, even when the description is
  // empty.
  for (int de = 214; de <= 222; de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty() || Apara(motivo) == "00") continue;
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
  }
}

// Needs the first detail as well as the header, because the beneficiary's code (18-37), document
// (4-17) and kind (2-3) are read from there; the header gives the date and the name.
void TBancoABCBrasil::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  b.DataArquivo = DataColuna(header, 95, 100);
  TCedente& c = Cedente();
  const std::string codigo(Coluna(primeiro, 18, 37));
  if (b.LeCedenteRetorno) {
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
    // A document that SetCNPJCPF refuses does not stop the reading, since the beneficiary is
    // identified below by its code.
    try {
      c.SetCNPJCPF(Apara(Coluna(primeiro, 4, 17)));
    } catch (const EBoletoException&) {
    }
    c.CodigoCedente = std::string(Apara(codigo));
  }
  // Both sides are trimmed because the file's code comes from a field of 20 columns padded with
  // blanks. When LeCedenteRetorno is set, the code was just copied from this same text and the
  // test passes.
  if (Apara(c.CodigoCedente) != Apara(codigo))
    throw EBoletoException("O Código de cedente do arquivo " + codigo + " não é o mesmo do componente " +
                               c.CodigoCedente + ".");
  c.TipoInscricao = NumeroColuna(primeiro, 2, 3) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TBancoABCBrasil::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  c6::ConfereCaracteristica400(linha, numeroLinha);
}

void TBancoABCBrasil::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // Completes what the columns of kRetorno400ABC have no row for: the reasons of a refusal, then
  // the species and characteristic, which are read as the C6 bank lays them out.
  MotivosRecusa400(t, linha);
  c6::EspecieECaracteristica400(t, linha);
}

// Code tables ------------------------------------------------------------------------------------------------

std::string TBancoABCBrasil::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  // The base class gives codigoPadrao, empty for this bank, when no named row has the kind.
  // Raising here also covers the two functions below, which both start by asking for the code.
  std::string codigo = TBancoClass::TipoOcorrenciaToCod(tipo);
  if (codigo.empty()) throw EBoletoException("Tipo de Ocorrência de Retorno não suportada!");
  return codigo;
}

std::string TBancoABCBrasil::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  TipoOcorrenciaToCod(tipo);  // refuses a kind the bank does not name back
  return TBancoClass::TipoOcorrenciaToDescricao(tipo);
}

// The occurrence chooses the table before the reason is looked up. Reason "08" is "NOSSO NÚMERO
// INVÁLIDO/DV INVÁLIDO" under occurrence 03, "Custas de Protesto" under 28 and "Em Cartório" under
// 06.
std::string TBancoABCBrasil::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const {
  const std::string ocorrencia = TipoOcorrenciaToCod(tipo);
  if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30") {
    // Comes before the standard's list because codes such as 01 and 08 are numbers there too, and
    // the bank's own wording must win.
    if (const auto proprio = BuscaABC(kRecusasABC, codigo)) return std::string(*proprio);
    // The numbered rejections of the bank's list, 01-76 and 78-87, in the standard's words.
    const bool numero = codigo.size() == 2 && qv::text::TodosDigitos(codigo);
    // "45" becomes 45, while a code with a letter, or of another length, becomes 0 and is given
    // empty text by the next test.
    const int n = numero ? (codigo[0] - '0') * 10 + (codigo[1] - '0') : 0;
    if (n < 1 || n > 87 || n == 77) return {};
    // The standard's text is put in capitals to match the bank's own rejections in kRecusasABC. A
    // number the standard does not word gives empty text.
    return Maiusculas(MotivoFebraban240(n, TPrefixoMotivo::Nenhum).value_or(std::string()));
  }
  if (ocorrencia == "28") return std::string(BuscaABC(kTarifasABC, codigo).value_or(std::string_view()));
  if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17")
    return std::string(BuscaABC(kCanaisABC, codigo).value_or(std::string_view()));
  // Occurrences without a table keep the code visible: reason "05" under occurrence 12 gives "05 -
  // Outros Motivos".
  return std::string(codigo) + " - Outros Motivos";
}

}  // namespace qv::boleto
