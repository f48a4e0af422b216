// The seed simulator entry points of the Spider game.
#include "logic/engine_context.h"
#include "logic/game_spider.h"
#include "logic/seed_grader.h"

namespace PJ::Logic {

bool GameSpider::Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info,
                      const std::function<void(int)>& onProgress) {
    SeedGrader::Options options;
    options.count = count;
    options.tot_try = tot_try;
    options.seed_init = seed_init;
    options.stop = m_sim_stop;
    SeedGrader grader(options, info, &m_ctx.Log());
    // The inner lambda captures this, so the simulated games are played on this object and
    // overwrite its piles. The ids are set up anew before each game.
    const auto outcome = grader.Run(
        [this] {
            return [this](int seed, int, ResultInfo& record) {
                m_ctx.Ids().Init();
                return Play(seed, record);
            };
        },
        onProgress);
    if (outcome == SeedGrader::Outcome::Refused) return false;
    // A refusal returns before this, so earlier results stay. The lines are built before
    // WriteSimFile because it empties m_result.
    m_result = std::move(grader.Results());
    std::vector<std::string> lines;
    for (const ResultInfo& r : m_result) lines.push_back(r.Description());
    const bool written = WriteSimFile(lines);
    // A run that ended early still has its file written, but the answer is false.
    return written && outcome == SeedGrader::Outcome::Complete;
}

bool GameSpider::PlayDifficulty(int tot_try, const Data::DataStageInfo& info, const std::function<void(int)>& onProgress) {
    const int list = static_cast<int>(m_game_mode);
    if (list < 1 || list > 3) {
        m_ctx.Log().Error("sim", "plain list grading needs a Spider mode");
        return false;
    }
    m_result.clear();
    int done = 0;
    for (int seed : info.seed(list)) {
        // Read between seeds only, so a seed once begun plays all its tries.
        if (m_sim_stop != nullptr && m_sim_stop->load()) break;
        if (seed == 0) {
            m_ctx.Log().Warn("sim", "seed 0 in the plain list skipped");
            continue;
        }
        ResultInfo record;
        record.m_seed = seed;
        for (int k = 1; k <= tot_try; ++k) {
            m_ctx.Ids().Init();
            if (Play(seed, record)) {
                ++record.m_success;
                // Ends as the number of the last try won, or 0 when none was.
                record.m_try = k;
            } else {
                ++record.m_fail;
            }
        }
        m_result.push_back(std::move(record));
        // Counts graded seeds; a skipped seed 0 does not advance it.
        if (onProgress) onProgress(++done);
    }
    if (m_result.empty()) return false;
    std::vector<std::string> lines;
    for (const ResultInfo& r : m_result) lines.push_back(r.DescriptionWinRate());
    return WriteSimFile(lines);
}

std::string GameSpider::SimFileName(int stage, const std::string& stamp, int shard) {
    std::string name = "SIM_" + std::to_string(stage) + "_" + stamp;
    // Stage 2 with shard 3 gives "SIM_2_", the stamp, then "_shard3.txt"; shard 0 gets a suffix
    // too.
    if (shard >= 0) name += "_shard" + std::to_string(shard);
    return name + ".txt";
}

bool GameSpider::WriteSimFile(const std::vector<std::string>& lines, const std::string& dir, int shard) {
    std::string path = SimFileName(m_stage, m_ctx.GetClock().LocalTimeStampText(), shard);
    // A dir given by the caller wins over the folder from SetSimOutput.
    const std::string& folder = dir.empty() ? m_sim_dir : dir;
    if (!folder.empty()) path = folder + "/" + path;
    const bool ok = m_ctx.Files().WriteLines(path, lines);
    if (!ok) m_ctx.Log().Error("sim", "could not write " + path);
    // Emptied after a failed write as well, so a caller that wants the records must copy them
    // first.
    m_result.clear();
    return ok;
}

}  // namespace PJ::Logic
